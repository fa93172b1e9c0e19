/*
 * Drives the print preview form through its buttons, page list and keys, and reads the outcome
 * from the form's getters and its child widgets. The tests record pages first and then show the
 * form, since the size and number of pages decide what is laid out and enabled. Widgets are
 * reached by object name, so the tests depend on those names. Page indexes count from 0, while the
 * texts drawn on the pages count from 1.
 */
#include "platform/device/device_canvas.h"
#include "platform/metafile/metafile.h"
#include "shell/printing/print_preview_form.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PrintPreviewFormTest : public testing::Test {
protected:
    // Appends to the pages the form already holds. The frame is set before the first AddPage so
    // that the sheets get its size, and each page is closed with EndPage before the next begins.
    // The default size is the one the paging cases call A4.
    void AddPages(int count, int32_t width = 794, int32_t height = 1122)
    {
        TPageFrame frame;
        frame.Width = width;
        frame.Height = height;
        Preview.SetPageFrame(frame);
        for (int page = 0; page < count; ++page) {
            TDeviceCanvas& canvas = Preview.AddPage();
            canvas.TextOut(30, 30, "page " + std::to_string(page + 1));
            Preview.EndPage();
        }
    }

    // The name must be the object name of a child of type T: findChild returns null otherwise, and
    // the helpers below use the result as it is.
    template <class T> T* Find(const char* name) const { return Preview.findChild<T*>(name); }
    bool Enabled(const char* name) const { return Find<QWidget>(name)->isEnabled(); }
    QString Total() const { return Find<QLabel>("TotalPageNumLabel")->text(); }
    // isVisible() also needs the form itself to be shown, so this tells something only after
    // Preview.show().
    bool RightShown() const { return Find<QLabel>("RightImage")->isVisible(); }
    void Key(int key, QWidget* target = nullptr)
    {
        QTest::keyClick(target ? target : &Preview, static_cast<Qt::Key>(key));
    }

    TPrintPreviewForm Preview;
};

} // namespace

TEST_F(PrintPreviewFormTest, PagesAreRecordedWhiteSheetsOfTheFramesSize)
{
    AddPages(2, 300, 400);
    ASSERT_EQ(Preview.GetPageCount(), 2);
    const TMetafile& page = Preview.GetPage(1);
    EXPECT_EQ(page.Width(), 300);
    EXPECT_EQ(page.Height(), 400);
    // The white fill comes from the form: AddPages only writes the text, which is therefore the
    // second record.
    ASSERT_EQ(page.Records().size(), 2u);
    EXPECT_EQ(page.Records()[0].Kind, TMetafileRecord::FillRect);
    EXPECT_EQ(page.Records()[0].Brush.Color, clWhite);
    EXPECT_EQ(page.Records()[1].Text, "page 2");
    Preview.ClearPages();
    EXPECT_EQ(Preview.GetPageCount(), 0);
}

TEST_F(PrintPreviewFormTest, NavigationByButtonsListAndKeys)
{
    AddPages(5);
    Preview.show();
    EXPECT_EQ(Total(), "/ 5 ");
    EXPECT_EQ(Find<QComboBox>("PageNumberCombo")->count(), 5);
    EXPECT_EQ(Preview.GetCurrentPage(), 0);
    EXPECT_EQ(Preview.GetPagesShown(), 1);
    // The button of the layout already in use is disabled.
    EXPECT_FALSE(Enabled("OnePageButton"));
    EXPECT_TRUE(Enabled("TwoPagesButton"));
    EXPECT_FALSE(Enabled("PrintButton")); // nobody to print

    Key(Qt::Key_PageDown);
    EXPECT_EQ(Preview.GetCurrentPage(), 1);
    EXPECT_EQ(Find<QComboBox>("PageNumberCombo")->currentIndex(), 1);
    Key(Qt::Key_End);
    EXPECT_EQ(Preview.GetCurrentPage(), 4);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Preview.GetCurrentPage(), 4);
    Key(Qt::Key_PageUp, Find<QComboBox>("PageNumberCombo")); // also where the list has the focus
    EXPECT_EQ(Preview.GetCurrentPage(), 3);
    Key(Qt::Key_Home, Find<QPushButton>("CloseButton"));
    EXPECT_EQ(Preview.GetCurrentPage(), 0);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Preview.GetCurrentPage(), 0);
    Find<QPushButton>("NextPageButton")->click();
    Find<QPushButton>("NextPageButton")->click();
    EXPECT_EQ(Preview.GetCurrentPage(), 2);
    Find<QPushButton>("FirstPageButton")->click();
    EXPECT_EQ(Preview.GetCurrentPage(), 0);
    // setCurrentIndex() alone does not emit activated(), which Qt keeps for a user's choice, so
    // the test emits it.
    Find<QComboBox>("PageNumberCombo")->setCurrentIndex(3);
    emit Find<QComboBox>("PageNumberCombo")->activated(3);
    EXPECT_EQ(Preview.GetCurrentPage(), 3);
}

TEST_F(PrintPreviewFormTest, TwoPagesSideBySide)
{
    AddPages(5);
    Preview.show();
    Find<QPushButton>("TwoPagesButton")->click();
    EXPECT_EQ(Preview.GetPagesShown(), 2);
    EXPECT_TRUE(Enabled("OnePageButton"));
    EXPECT_FALSE(Enabled("TwoPagesButton"));
    EXPECT_TRUE(RightShown());
    // "Last" shows pages 4 and 5.
    Find<QPushButton>("LastPageButton")->click();
    EXPECT_EQ(Preview.GetCurrentPage(), 3);
    EXPECT_TRUE(RightShown());
    EXPECT_GT(
        Find<QLabel>("RightImage")->x(), Find<QLabel>("LeftImage")->x() + Find<QLabel>("LeftImage")->width());
    // "Next" still moves by one: the last page of an odd count stands alone on the left.
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Preview.GetCurrentPage(), 4);
    EXPECT_FALSE(RightShown());
    // Going back to one page keeps the page in view, index 4, and does not jump to the first.
    Find<QPushButton>("OnePageButton")->click();
    EXPECT_EQ(Preview.GetPagesShown(), 1);
    EXPECT_EQ(Preview.GetCurrentPage(), 4);
}

TEST_F(PrintPreviewFormTest, PagesShrinkToTheWindowButAreNeverEnlarged)
{
    AddPages(1, 200, 150);
    Preview.show();
    EXPECT_EQ(Total(), "/ 1 ");
    EXPECT_EQ(Preview.GetZoom().Numerator, Preview.GetZoom().Denominator);
    EXPECT_EQ(Find<QLabel>("LeftImage")->size(), QSize(200, 150));
    EXPECT_EQ(Find<QLabel>("LeftImage")->pos(), QPoint(10, 10));
    // One page: no list and no navigation.
    for (const char* name : { "PageNumberCombo", "TwoPagesButton", "FirstPageButton", "PrevPageButton",
             "NextPageButton", "LastPageButton" }) {
        EXPECT_FALSE(Enabled(name)) << name;
    }
    // On a form still visible show() would do nothing, so it is hidden while its pages are
    // replaced.
    Preview.hide();

    Preview.ClearPages();
    AddPages(1, 4000, 6000);
    Preview.show();
    EXPECT_LT(Preview.GetZoom().Numerator, Preview.GetZoom().Denominator);
    const QSize area = Preview.findChild<QWidget*>("PreviewScrollBox")->size();
    // The 20 is the gap of 10 above the sheet and as much below it.
    EXPECT_LE(Find<QLabel>("LeftImage")->height(), area.height() - 20);
}

TEST_F(PrintPreviewFormTest, WithoutPagesOnlyCloseAndHelpAreOffered)
{
    // With a handler set, a disabled PrintButton can only come from the missing pages.
    Preview.OnPrint = [] {};
    Preview.show();
    EXPECT_EQ(Total(), "/ 0 ");
    for (const char* name : { "PrintButton", "OnePageButton", "TwoPagesButton", "FirstPageButton",
             "PrevPageButton", "NextPageButton", "LastPageButton", "PageNumberCombo" }) {
        EXPECT_FALSE(Enabled(name)) << name;
    }
    EXPECT_TRUE(Enabled("CloseButton"));
    EXPECT_TRUE(Enabled("HelpButton"));
    EXPECT_FALSE(Find<QLabel>("LeftImage")->text().isEmpty()); // says there is nothing to print
    Key(Qt::Key_End);
    // With no last page to go to, the index stays 0 and does not become -1.
    EXPECT_EQ(Preview.GetCurrentPage(), 0);
}

TEST_F(PrintPreviewFormTest, PrintHandsTheRequestBackAndCloses)
{
    int requests = 0;
    Preview.OnPrint = [&requests] { ++requests; };
    AddPages(1);
    Preview.show();
    ASSERT_TRUE(Enabled("PrintButton"));
    Find<QPushButton>("PrintButton")->click();
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(Preview.isVisible());
    // Every showing starts with one page, the first.
    AddPages(2);
    Preview.show();
    EXPECT_EQ(Preview.GetCurrentPage(), 0);
    // Closing after printing does not clear the pages, so 1 + 2 make 3.
    EXPECT_EQ(Total(), "/ 3 ");
}
