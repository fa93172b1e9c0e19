#pragma once

#include <QString>
#include <QWidget>

class QTabWidget;

// A page of a tab control: its caption is the text of its tab once it is placed in
// one, and is kept until then.
class TCustomTabSheet : public QWidget {
    Q_OBJECT
public:
    explicit TCustomTabSheet(QWidget* parent = nullptr)
        : QWidget(parent)
    {
    }

    QString Caption() const;
    void SetCaption(const QString& caption);

    // The tab widget that shows this page, if any.
    QTabWidget* PageControl() const;

private:
    QString FCaption;
};
