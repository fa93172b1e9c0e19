// How often a run page and an import dialog show a run: their controls count what reaches
// them. A pacer of an hour is never due again within a test; one of zero always is.
#include "addins/kit/forms/dialog_progress.h"
#include "addins/kit/forms/report_list.h"
#include "addins/kit/forms/run_page_display.h"
#include "addins/kit/testing/event_pass_counter.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using kit::TRowState;

constexpr auto kNeverAgain = std::chrono::hours(1);

// The run page's controls, shown, with a counter of the bar's changes.
class RunPageDisplayTest : public testing::Test {
protected:
    void SetUp() override
    {
        QList<QStringList> rows;
        for (int i = 0; i < kRows; ++i)
            rows.append({ QString::number(i), QStringLiteral("대기중") });
        Rows.AddRows(rows, TRowState::Waiting);
        Bar.setRange(0, 100);
        QObject::connect(&Bar, &QProgressBar::valueChanged, [this] { ++BarChanges; });
        for (QWidget* widget : std::initializer_list<QWidget*> { &Rows, &Message, &SubMessage, &Count, &Bar })
            widget->show();
        QApplication::processEvents();
    }

    // A run reporting every row as a driver does: row, count, progress, sub-message, Refresh.
    void ReportEveryRow()
    {
        for (int i = 0; i < kRows; ++i) {
            Display.SetRowState(i, TRowState::Done, QStringLiteral("완료"));
            Display.SetCount(QStringLiteral("(%1 / %2)").arg(i + 1).arg(kRows));
            Display.SetProgress(i + 1, kRows);
            if (Display.IsRefreshDue())
                Display.SetSubMessage(QStringLiteral("row %1").arg(i));
            Display.Refresh();
        }
    }

    static constexpr int kRows = 400;
    kit::TReportList Rows { QStringLiteral("Report"),
        { { QStringLiteral("name"), 100 }, { QStringLiteral("state"), 80 } } };
    QLabel Message;
    QLabel SubMessage;
    QLabel Count;
    QProgressBar Bar;
    kit::TRunPageDisplay Display { &Rows, &Message, &SubMessage, &Count, &Bar };
    int BarChanges = 0;
};

TEST(RefreshPacerTest, TheFirstReportIsDueThenOnlyAfterTheInterval)
{
    kit::TRefreshPacer pacer(kNeverAgain);
    EXPECT_TRUE(pacer.IsDue());
    pacer.Shown();
    EXPECT_FALSE(pacer.IsDue());
    pacer.Reset();
    EXPECT_TRUE(pacer.IsDue());
    pacer.Shown();
    pacer.SetInterval({});
    EXPECT_TRUE(pacer.IsDue());
    EXPECT_EQ(kit::TRefreshPacer().GetInterval(), kit::TRefreshPacer::DefaultInterval);
}

TEST(RefreshPacerTest, ADeferredReportIsDueAfterItsWaitThenAnIntervalApart)
{
    constexpr auto kInterval = std::chrono::milliseconds(200);
    kit::TRefreshPacer pacer(kInterval);
    pacer.DueIn(4 * kInterval);
    // Past an interval, not yet the wait.
    std::this_thread::sleep_for(2 * kInterval);
    EXPECT_FALSE(pacer.IsDue());
    std::this_thread::sleep_for(2 * kInterval);
    EXPECT_TRUE(pacer.IsDue());
    pacer.Shown();
    EXPECT_FALSE(pacer.IsDue());
    pacer.DueIn({});
    EXPECT_TRUE(pacer.IsDue());
}

TEST_F(RunPageDisplayTest, ARunOfManyReportsShowsOnceAndEndsWithTheLastOfEach)
{
    Display.GetPacer().SetInterval(kNeverAgain);
    Display.BeginRun();
    Display.RefreshNow();
    TEventPassCounter passes;
    ReportEveryRow();
    // Nothing reached the controls; no event was served.
    EXPECT_EQ(BarChanges, 0);
    EXPECT_EQ(passes.Count, 0);
    EXPECT_TRUE(Count.text().isEmpty());
    EXPECT_EQ(Rows.GetRowState(kRows - 1), TRowState::Waiting);
    EXPECT_NE(Rows.CurrentRow(), kRows - 1);

    Display.EndRun();
    for (int row = 0; row < kRows; ++row) {
        EXPECT_EQ(Rows.GetRowState(row), TRowState::Done) << row;
        EXPECT_EQ(Rows.GetCell(row, 1), QStringLiteral("완료")) << row;
    }
    EXPECT_EQ(BarChanges, 1);
    EXPECT_EQ(Bar.maximum(), kRows);
    EXPECT_EQ(Bar.value(), kRows);
    EXPECT_EQ(Count.text(), QStringLiteral("(400 / 400)"));
    EXPECT_EQ(Rows.CurrentRow(), kRows - 1);
    // Between runs a change shows at once.
    Display.SetSubMessage(QStringLiteral("after"));
    EXPECT_EQ(SubMessage.text(), QStringLiteral("after"));
}

// A run that ends within two intervals is never shown before its end: a picture of its start
// would cost every short run and be gone before it is seen.
TEST_F(RunPageDisplayTest, ARunShowsFirstTwoIntervalsAfterItsStart)
{
    constexpr auto kInterval = std::chrono::milliseconds(400);
    Display.GetPacer().SetInterval(kInterval);
    Display.BeginRun();
    TEventPassCounter passes;
    Display.SetProgress(1, kRows);
    std::this_thread::sleep_for(kInterval);
    EXPECT_FALSE(Display.IsRefreshDue());
    Display.Refresh();
    EXPECT_EQ(passes.Count, 0);
    EXPECT_EQ(BarChanges, 0);
    std::this_thread::sleep_for(kInterval);
    EXPECT_TRUE(Display.IsRefreshDue());
    Display.SetProgress(2, kRows);
    Display.Refresh();
    EXPECT_GE(passes.Count, 1);
    EXPECT_EQ(Bar.value(), 2);
    EXPECT_FALSE(Display.IsRefreshDue());
    Display.EndRun();
}

TEST_F(RunPageDisplayTest, WithoutPacingEveryReportShowsAndServesEvents)
{
    Display.GetPacer().SetInterval({});
    Display.BeginRun();
    TEventPassCounter passes;
    ReportEveryRow();
    EXPECT_EQ(BarChanges, kRows);
    EXPECT_GT(passes.Count, kRows / 2);
    EXPECT_EQ(SubMessage.text(), QStringLiteral("row 399"));
    Display.EndRun();
}

TEST_F(RunPageDisplayTest, ABoxOverTheRunShowsWhatThePageHeldBack)
{
    Display.GetPacer().SetInterval(kNeverAgain);
    Display.BeginRun();
    Display.RefreshNow();
    Display.SetMessage(QStringLiteral("취소되었습니다"));
    Display.SetProgress(7, 10);
    // What the page shows at the moment the box comes up.
    class TWitness : public kit::IMessageBoxes {
    public:
        explicit TWitness(QLabel& label)
            : FLabel(label)
        {
        }
        bool Show(kit::TMessageKind, const std::string&) override
        {
            Seen = FLabel.text();
            return true;
        }
        QString Seen;

    private:
        QLabel& FLabel;
    } witness(Message);
    kit::IMessageBoxes* boxes = &witness;
    kit::TRunPageBoxes pageBoxes(Display, boxes);
    pageBoxes.Show(kit::TMessageKind::Information, "done");
    EXPECT_EQ(witness.Seen, QStringLiteral("취소되었습니다"));
    EXPECT_EQ(Bar.value(), 7);
    Display.EndRun();
}

// Counts the paints a widget receives.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Count;
        return false;
    }
};

// A bar repaints itself, and flushes its window, at once on a new value: the page's and the
// dialog's bars are painted with the rest of the window at its next pass of events instead.
TEST_F(RunPageDisplayTest, TheBarIsPaintedWithTheWindowNotAtOnce)
{
    TPaintCounter paints(Bar);
    Display.GetPacer().SetInterval(kNeverAgain);
    Display.BeginRun();
    Display.SetProgress(5, 10);
    Display.ShowPending();
    EXPECT_EQ(Bar.value(), 5);
    EXPECT_EQ(paints.Count, 0);
    QApplication::processEvents();
    EXPECT_GE(paints.Count, 1);

    kit::TDialogProgress progress(&Message, &Bar);
    progress.GetPacer().SetInterval(kNeverAgain);
    progress.Begin();
    progress.Report("", 8); // the first report shows, serving events
    paints.Count = 0;
    progress.Report("", 9);
    progress.Finish();
    EXPECT_EQ(Bar.value(), 9);
    EXPECT_EQ(paints.Count, 0);
    QApplication::processEvents();
    EXPECT_GE(paints.Count, 1);
    Display.EndRun();
}

TEST_F(RunPageDisplayTest, ADialogShowsANewMessageAtOnceAndTheBarWhenDue)
{
    kit::TDialogProgress progress(&Message, &Bar);
    progress.GetPacer().SetInterval(kNeverAgain);
    progress.Begin();
    TEventPassCounter passes;
    // The first report shows; the others of the same message wait.
    for (int i = 1; i <= 1000; ++i)
        progress.Report("요소 변환", i / 10);
    EXPECT_EQ(Message.text(), QStringLiteral("요소 변환"));
    EXPECT_EQ(Bar.value(), 0);
    EXPECT_LE(passes.Count, 2);
    // A new message is a new phase: it shows with the latest value.
    progress.Report("속성 변환", 100);
    EXPECT_EQ(Message.text(), QStringLiteral("속성 변환"));
    EXPECT_EQ(Bar.value(), 100);
    progress.Report("", 40);
    EXPECT_EQ(Bar.value(), 100);
    progress.Finish();
    EXPECT_EQ(Bar.value(), 40);
    EXPECT_LE(passes.Count, 4);
}

// Before the program's update closes an import, the dialog shows what waits and serves the
// window's events, though its pacer is not due: the update is then the only wait.
TEST_F(RunPageDisplayTest, ADialogShowsNowBeforeAStepThatReportsNothing)
{
    kit::TDialogProgress progress(&Message, &Bar);
    progress.GetPacer().SetInterval(kNeverAgain);
    progress.Begin();
    progress.Report("요소 변환", 10);
    progress.Report("", 70);
    EXPECT_EQ(Bar.value(), 10);
    TEventPassCounter passes;
    progress.ShowNow();
    EXPECT_EQ(Bar.value(), 70);
    EXPECT_GE(passes.Count, 1);
}

} // namespace
