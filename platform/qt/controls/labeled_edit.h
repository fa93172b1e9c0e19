#pragma once

#include <QLineEdit>
#include <QPointer>

class QLabel;

// A line edit with a bound caption label kept just above it. The label belongs to
// the edit and has no name of its own.
class TLabeledEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TLabeledEdit(QWidget* parent = nullptr);
    ~TLabeledEdit() override;

    QLabel* EditLabel() const { return FEditLabel; }

protected:
    bool event(QEvent* event) override;

private:
    void PlaceLabel();

    QPointer<QLabel> FEditLabel;
};
