#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

// A file-open dialog component: its settings live on the component, the window
// exists only while Execute runs. The filter uses the "description|patterns|..."
// form of the language files, patterns separated by ";".
class TOpenDialog : public QObject {
    Q_OBJECT
public:
    explicit TOpenDialog(QObject* owner = nullptr)
        : QObject(owner)
    {
    }

    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& title) { FTitle = title; }
    const QString& Filter() const { return FFilter; }
    void SetFilter(const QString& filter) { FFilter = filter; }
    // 1-based, as the filter pairs are counted.
    int FilterIndex() const { return FFilterIndex; }
    void SetFilterIndex(int index) { FFilterIndex = index; }
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& fileName) { FFileName = fileName; }
    const QString& InitialDir() const { return FInitialDir; }
    void SetInitialDir(const QString& dir) { FInitialDir = dir; }
    // Without the dot; added to a chosen name that has no extension.
    const QString& DefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const QString& ext) { FDefaultExt = ext; }

    // Shows the dialog modally; true when the user chose a file (then in FileName).
    virtual bool Execute();

    // The filter in Qt's "description (patterns);;..." form.
    static QStringList QtNameFilters(const QString& filter);
    // The extension named by the first pattern of the filter pair at a 1-based index
    // ("*.bmp" gives "bmp"); empty when that pattern names none ("*.*", "*").
    static QString FilterExtension(const QString& filter, int index);

protected:
    virtual bool IsSaveDialog() const { return false; }
    // Runs the prepared dialog once; true when accepted.
    bool RunDialog(QFileDialog& dialog);
    QWidget* OwnerWindow() const;

private:
    QString FTitle;
    QString FFilter;
    int FFilterIndex = 1;
    QString FFileName;
    QString FInitialDir;
    QString FDefaultExt;
};
