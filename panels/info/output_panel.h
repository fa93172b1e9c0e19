#pragma once

#include <QWidget>

#include <string>

class QPlainTextEdit;

// The output page of the information pane: the program's log, one line per entry.
class TOutputPanel : public QWidget {
    Q_OBJECT
public:
    explicit TOutputPanel(QWidget* parent = nullptr);

    QPlainTextEdit* GetMemo() const { return OutputMemo; }
    // Appends the text as the last line, cut past kShownLineLimit characters.
    void AddLine(const std::string& text);

private:
    QPlainTextEdit* OutputMemo;
};
