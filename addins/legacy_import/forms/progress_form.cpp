/*
 * Builds and drives a fixed-size window with a reading bar and a converting bar, each under a
 * status label. The import calls the setters from its own long-running work, and each setter ends
 * by running pending events, so other event handlers may run inside any of these calls. Both bars
 * refer to the form's single text, which is why a new text repaints the two of them while a
 * position touches only one.
 */
#include "addins/legacy_import/forms/progress_form.h"

#include "addins/kit/forms/add_in_language.h"
#include "addins/legacy_import/messages/nuvrek_messages.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace nuvrek {

// A bar of range 0 to 100 drawn by the form: a blue fill up to the position and the shared
// text in white over it.
class TProgressBarView final : public QFrame {
public:
    // The text is kept by reference, so it must be a string that lives as long as the bar is
    // painted, never a temporary.
    TProgressBarView(QWidget* parent, const QString& text)
        : QFrame(parent)
        , FText(text)
    {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        // Makes the white Window colour set below fill the unfinished part of the bar.
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Qt::white);
        setPalette(colours);
    }
    int Position() const { return FPosition; }
    void SetPosition(int position)
    {
        // Values out of range are pulled in, so 130 becomes 100 and -5 becomes 0. The update only
        // schedules a repaint, which happens when events next run.
        FPosition = std::clamp(position, 0, 100);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QPainter painter(this);
        // Halves round to even, as the original bars did.
        const int right = static_cast<int>(std::nearbyint(width() * FPosition / 100.0));
        painter.setBrush(QColor(0, 0, 255));
        painter.setPen(QColor(151, 91, 200));
        // At a width of 256, position 37 gives 94.72, so right is 95 and the corner lies at x =
        // 94. At 0 the corner would fall left of the start, so nothing is drawn.
        if (right > 0)
            painter.drawRect(QRect(QPoint(0, 1), QPoint(right - 1, height() - 1)));
        painter.setPen(Qt::white);
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.drawText(QRect(3, 3, width() - 6, height() - 6), Qt::AlignLeft | Qt::AlignTop, FText);
    }

private:
    const QString& FText;
    int FPosition = 0;
};

namespace {

QLabel* StatusLabel(QWidget* parent, const char* name, const QString& caption, int top)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setGeometry(75, top, 262, 17);
    return label;
}

// The picture at the left: a calm blue band.
QPixmap SidePicture()
{
    QPixmap picture(60, 148);
    QPainter painter(&picture);
    QLinearGradient band(0, 0, 0, 148);
    band.setColorAt(0, QColor(56, 88, 160));
    band.setColorAt(1, QColor(150, 180, 230));
    // Must come first: a new pixmap has undefined content, and this covers all of it.
    painter.fillRect(picture.rect(), band);
    painter.setPen(QColor(255, 255, 255, 160));
    // Draws six lines, at 20, 44, 68, 92, 116 and 140.
    for (int y = 20; y < 148; y += 24)
        painter.drawLine(10, y, 50, y);
    return picture;
}

} // namespace

TProgressForm::TProgressForm(QWidget* owner)
    : QDialog(owner,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint
            | Qt::WindowStaysOnTopHint)
{
    setObjectName("ProgressForm");
    setWindowTitle(QString::fromUtf8("이전 버전 파일 읽기..."));
    setFixedSize(346, 151);
    // Set before the window is shown, since Qt does not apply a change of modality to a visible
    // window.
    setWindowModality(Qt::ApplicationModal);
    auto* base = new QFrame(this);
    base->setObjectName("BasePanel");
    base->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    base->setGeometry(0, 0, 346, 151);
    auto* picture = new QLabel(base);
    picture->setObjectName("LeftImage");
    picture->setGeometry(2, 1, 60, 148);
    picture->setPixmap(SidePicture());
    picture->setScaledContents(true);
    FImportingLabel = StatusLabel(base, "ImportingLabel", QString::fromUtf8("파일 읽기 상태"), 9);
    FImportingBar = new TProgressBarView(base, FBarText);
    FImportingBar->setObjectName("ImportingProgress");
    FImportingBar->setGeometry(75, 28, 256, 25);
    FConvertingLabel = StatusLabel(base, "ConvertingLabel", QString::fromUtf8("파일 변환 상태"), 72);
    FConvertingBar = new TProgressBarView(base, FBarText);
    FConvertingBar->setObjectName("ConvertingProgress");
    FConvertingBar->setGeometry(75, 92, 256, 25);
    // Runs once all children exist with their names and default captions.
    kit::LocalizeOrKeep(TNLSDeliverable::Nuvrek, NuvrekLanguageFileName, this);
}

void TProgressForm::Pump()
{
    QCoreApplication::processEvents();
}

// Uses show and not exec, so it returns at once and the import can go on; repaint draws the window
// without waiting for the event loop.
void TProgressForm::ShowModal()
{
    show();
    raise();
    repaint();
    Pump();
}

void TProgressForm::SetImportingText(const std::string& text)
{
    FImportingLabel->setText(QString::fromStdString(text));
    Pump();
}

void TProgressForm::ResetImporting()
{
    FImportingBar->SetPosition(0);
    Pump();
}

void TProgressForm::SetImportingProgress(double done, double total, const std::string& text)
{
    SetProgress(*FImportingBar, done, total, text);
}

void TProgressForm::SetConvertingText(const std::string& text)
{
    FConvertingLabel->setText(QString::fromStdString(text));
    Pump();
}

void TProgressForm::ResetConverting()
{
    FConvertingBar->SetPosition(0);
    Pump();
}

void TProgressForm::SetConvertingProgress(double done, double total, const std::string& text)
{
    SetProgress(*FConvertingBar, done, total, text);
}

// An empty text keeps the last one, so a caller can move a bar without repeating it.
void TProgressForm::SetProgress(TProgressBarView& bar, double done, double total, const std::string& text)
{
    if (!text.empty()) {
        FBarText = QString::fromStdString(text);
        FImportingBar->update();
        FConvertingBar->update();
    }
    bar.SetPosition(ProgressPosition(done, total));
    Pump();
}

QString TProgressForm::ImportingText() const
{
    return FImportingLabel->text();
}
QString TProgressForm::ConvertingText() const
{
    return FConvertingLabel->text();
}
int TProgressForm::ImportingPosition() const
{
    return FImportingBar->Position();
}
int TProgressForm::ConvertingPosition() const
{
    return FConvertingBar->Position();
}

void TProgressForm::closeEvent(QCloseEvent* event)
{
    // The import ends the window, not the user.
    event->ignore();
}

// Escape reaches a QDialog through reject, not closeEvent, so this must be empty as well to keep
// the window open.
void TProgressForm::reject() { }

} // namespace nuvrek
