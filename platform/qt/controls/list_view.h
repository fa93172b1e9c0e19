#pragma once

#include <QString>
#include <QTreeWidget>

// A list of items in report style: rows under captioned columns.
class TListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TListView(QWidget* parent = nullptr);

    int ColumnCount() const { return columnCount(); }
    QString ColumnCaption(int index) const;
    void SetColumnCaption(int index, const QString& caption);
    void AddColumn(const QString& caption);
};
