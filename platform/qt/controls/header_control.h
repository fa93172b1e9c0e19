/*
 * Declares a header that brings its own model, so it needs no table or tree.
 */
#pragma once

#include <QHeaderView>
#include <QString>

class QStandardItemModel;

// A stand-alone row of resizable header sections.
class THeaderControl : public QHeaderView {
    Q_OBJECT
public:
    explicit THeaderControl(QWidget* parent = nullptr);

    int SectionCount() const;
    QString SectionText(int index) const;
    void SetSectionText(int index, const QString& text);
    void AddSection(const QString& text);

private:
    // Owned as a QObject child of this control.
    QStandardItemModel* FSections;
};
