#pragma once

#include "panels/info/advice_list.h"

#include <QWidget>

#include <filesystem>
#include <string>

class QLabel;
class QPlainTextEdit;

// The UML advice page: a short explanation of the UML concept at hand, looked up by key in
// the advice file.
class TUMLAdvisor : public QWidget {
    Q_OBJECT
public:
    explicit TUMLAdvisor(QWidget* parent = nullptr);

    const PAdviceList& GetAdvices() const { return FAdvices; }
    void LoadAdvices(const std::filesystem::path& file);
    // Shows the advice found for the key (or the not-found title and text).
    void FindAdvice(const std::string& key);

    QLabel* GetTitleLabel() const { return TitleLabel; }
    QPlainTextEdit* GetContentMemo() const { return ContentMemo; }

private:
    QLabel* TitleLabel;
    QPlainTextEdit* ContentMemo;
    PAdviceList FAdvices;
};
