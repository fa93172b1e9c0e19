/*
 * Checks the page setup dialog by filling in its controls, clicking its buttons and reading back
 * the settings it holds. MakeForm gives a fake printer port a sheet and builds the dialog on it,
 * so a test prepares the port first and uses the find and click helpers afterwards. Text typed
 * into an edit reaches the settings through Apply or OK, while Cancel and closing the window write
 * the settings back into the controls. Lengths are entered in millimetres and kept in printer
 * dots, so the expected numbers depend on the resolution of the sheet.
 */
#include "printing_fixture.h"

#include "nls/messages/message_table.h"
#include "platform/qt/controls/labeled_edit.h"
#include "platform/ui/recording_message_port.h"
#include "shell/printing/page_setup_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class PageSetupFormTest : public testing::Test {
protected:
    // A portrait A4 sheet whose printer cannot reach the outer millimetres given.
    void MakeForm(double unprintableMm = 4.3)
    {
        // The four equal margins let one expected number serve for every edge. At 600 dots per
        // inch the sheet is 4960 by 7015 dots, and 4.3 mm is 102 dots.
        Port.Portrait = GeometryOfPaper(
            210, 297, { unprintableMm, unprintableMm, unprintableMm, unprintableMm }, 600, 600);
        // The constructor already reads the port, so the geometry has to be in place by now. A
        // second call replaces the form, and with it all settings of the first.
        Form = std::make_unique<TPageSetupForm>(Port);
    }

    // Searches by object name and type, through nested children too. An unknown name or a wrong
    // type gives null, which the helpers below dereference without a check.
    template <class T> T* Find(const char* name) const { return Form->findChild<T*>(name); }
    QString Margin(const char* name) const { return Find<TLabeledEdit>(name)->text(); }
    void SetMargins(const char* left, const char* right, const char* top, const char* bottom)
    {
        Find<TLabeledEdit>("LeftMarginEdit")->setText(QString::fromUtf8(left));
        Find<TLabeledEdit>("RightMarginEdit")->setText(QString::fromUtf8(right));
        Find<TLabeledEdit>("TopMarginEdit")->setText(QString::fromUtf8(top));
        Find<TLabeledEdit>("BottomMarginEdit")->setText(QString::fromUtf8(bottom));
    }
    void Click(const char* name) { Find<QPushButton>(name)->click(); }
    const PPageSettings& Settings() const { return Form->GetSettings(); }

    // Collects the messages the form shows, though it is never handed to the form. It is declared
    // before Form and so outlives it.
    TRecordingMessagePort Messages;
    // The form is built on a reference to this port, so the port must stay declared ahead of Form:
    // members are destroyed in reverse order.
    TFakePrinterPort Port;
    std::unique_ptr<TPageSetupForm> Form;
};

} // namespace

TEST_F(PageSetupFormTest, TheDefaultMarginsAreTheLargerOf6MmAndThePrintersOwn)
{
    MakeForm(4.3);
    for (const char* edit : { "LeftMarginEdit", "RightMarginEdit", "TopMarginEdit", "BottomMarginEdit" }) {
        EXPECT_EQ(Margin(edit), "6") << edit;
    }
    // The extra margin is what the user's margin adds to the printer's own: 6 mm is 142 dots, less
    // 102 leaves 40. The drawing width loses the full margin on both sides: 4960 - 2 * 142 = 4676.
    EXPECT_EQ(Settings().GetExtraLeft(), 40);
    EXPECT_EQ(Settings().GetDrawWidth(), 4676);
    EXPECT_TRUE(Find<QRadioButton>("PortraitRButton")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("OptionNoneRButton")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("DiagramNameCheckBox")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>("DiagramNameCheckBox")->isEnabled());
    EXPECT_EQ(Find<QComboBox>("BorderWidthCombo")->currentText(), "1");

    // Now the printer's own margin exceeds 6 mm, so it becomes the default and nothing is left to
    // add.
    MakeForm(7.5);
    EXPECT_EQ(Margin("LeftMarginEdit"), "7.5");
    EXPECT_EQ(Settings().GetExtraLeft(), 0);
}

TEST_F(PageSetupFormTest, ATextThatIsNoNumberBecomes0AndThePrintersMargin)
{
    MakeForm();
    SetMargins("abc", "12.34", "6", "6");
    Click("ApplyButton");
    EXPECT_EQ(Margin("LeftMarginEdit"), "0");
    EXPECT_EQ(Margin("RightMarginEdit"), "12.3");
    // A margin of 0 lies inside the strip the printer cannot reach. The extra stops at 0 instead
    // of becoming -102.
    EXPECT_EQ(Settings().GetExtraLeft(), 0);
    // 12.3 mm is 291 dots, less the printer's 102.
    EXPECT_EQ(Settings().GetExtraRight(), 189);
    EXPECT_TRUE(Messages.Requests.empty());
}

TEST_F(PageSetupFormTest, MarginsOutsideThePageAreRefusedAndTheDefaultsReturn)
{
    MakeForm();
    // Three ways to fail: 150 + 150 mm is wider than the 210 mm sheet, -3 is negative, and 1e12 is
    // a valid number far too large for a page.
    for (auto margins : { std::array { "150", "150", "6", "6" }, std::array { "6", "6", "-3", "6" },
             std::array { "6", "6", "6", "1e12" } }) {
        Messages.Requests.clear();
        SetMargins(margins[0], margins[1], margins[2], margins[3]);
        Click("ApplyButton");
        ASSERT_EQ(Messages.Requests.size(), 1u) << margins[0] << margins[2] << margins[3];
        EXPECT_EQ(Messages.Requests[0].Text, MessageText(TMessageKey::ERR_MARGIN_OVERFLOW));
        EXPECT_EQ(Messages.Requests[0].Kind, TMessageKind::Error);
        for (const char* edit :
            { "LeftMarginEdit", "RightMarginEdit", "TopMarginEdit", "BottomMarginEdit" }) {
            EXPECT_EQ(Margin(edit), "6") << edit;
        }
        // The refused margins have not reached the settings either: the width is still the one for
        // 6 mm.
        EXPECT_EQ(Settings().GetDrawWidth(), 4676);
    }
}

TEST_F(PageSetupFormTest, AFooterWithNothingToSayKeepsNoRoom)
{
    MakeForm();
    Find<QRadioButton>("FooterRButton")->setChecked(true);
    EXPECT_TRUE(Find<QCheckBox>("PageNumberCheckBox")->isEnabled());
    // The boxes are cleared one by one because DiagramNameCheckBox starts checked, and a single
    // checked box is enough to reserve the footer's room.
    for (const char* box : { "DiagramNameCheckBox", "ProjectNameCheckBox", "TypeNameCheckBox",
             "DateTimeCheckBox", "PageNumberCheckBox" }) {
        Find<QCheckBox>(box)->setChecked(false);
    }
    Click("ApplyButton");
    EXPECT_EQ(Settings().GetHeaderFooterPlace(), hfFooter);
    EXPECT_FALSE(Settings().HasHeaderFooter());
    // The full height between the margins, 7015 - 2 * 142, although a footer is selected.
    EXPECT_EQ(Settings().GetDrawHeight(), 6731);

    Find<QCheckBox>("PageNumberCheckBox")->setChecked(true);
    Click("ApplyButton");
    EXPECT_TRUE(Settings().HasHeaderFooter());
    EXPECT_EQ(Settings().GetDrawHeight(), 6731 - Settings().HeaderHeight());
    Find<QRadioButton>("OptionNoneRButton")->setChecked(true);
    EXPECT_FALSE(Find<QCheckBox>("PageNumberCheckBox")->isEnabled());
}

TEST_F(PageSetupFormTest, CancelShowsTheSettingsAgainAndKeepsWhatApplyTookOver)
{
    MakeForm();
    SetMargins("10", "10", "10", "10");
    Find<QRadioButton>("LandscapeRButton")->setChecked(true);
    Find<QCheckBox>("TopBorderCheckBox")->setChecked(true);
    // The list of widths starts at 1, so index 3 is a width of 4.
    Find<QComboBox>("BorderWidthCombo")->setCurrentIndex(3);
    Click("ApplyButton");
    EXPECT_EQ(Port.Orientation, poLandscape);
    EXPECT_EQ(Settings().GetOrientation(), poLandscape);
    EXPECT_EQ(Settings().GetGeometry().PhysicalWidth, 7015); // measured again, turned
    EXPECT_TRUE(Settings().GetBorder(sdTop));
    EXPECT_EQ(Settings().GetBorderWidth(), 4);
    // 10 mm is 236 dots, less 102.
    EXPECT_EQ(Settings().GetExtraLeft(), 134);

    Form->show();
    SetMargins("20", "20", "20", "20");
    // Clicking a direction leaves the port alone until Apply, which is why the port is still in
    // landscape after Cancel.
    Find<QRadioButton>("PortraitRButton")->setChecked(true);
    Find<QCheckBox>("TopBorderCheckBox")->setChecked(false);
    Click("CancelButton");
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Margin("LeftMarginEdit"), "10");
    EXPECT_TRUE(Find<QRadioButton>("LandscapeRButton")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("TopBorderCheckBox")->isChecked());
    EXPECT_EQ(Settings().GetExtraLeft(), 134);
    EXPECT_EQ(Port.Orientation, poLandscape);

    // The window's own close button does the same.
    Form->show();
    SetMargins("30", "30", "30", "30");
    Form->close();
    EXPECT_EQ(Margin("LeftMarginEdit"), "10");

    // OK takes over and closes.
    Form->show();
    SetMargins("8", "8", "8", "8");
    Click("OKButton");
    EXPECT_FALSE(Form->isVisible());
    // 8 mm is 189 dots, less 102.
    EXPECT_EQ(Settings().GetExtraLeft(), 87);
}

TEST_F(PageSetupFormTest, AnotherPrinterIsMeasuredAndKeepsTheOrientation)
{
    MakeForm();
    Find<QRadioButton>("LandscapeRButton")->setChecked(true);
    Click("ApplyButton");
    Port.Orientation = poPortrait; // a new printer starts in its own
    Port.Portrait = GeometryOfPaper(215.9, 279.4, { 4.3, 4.3, 4.3, 4.3 }, 300, 300);
    // The form puts its own orientation back on the port before measuring, so the width below is
    // the long side: 279.4 mm is 11 inches, or 3300 dots at 300 per inch.
    Form->PrinterChanged();
    EXPECT_EQ(Port.Orientation, poLandscape);
    EXPECT_EQ(Settings().GetGeometry().ResolutionX, 300);
    EXPECT_EQ(Settings().GetGeometry().PhysicalWidth, 3300);
    // 300 dots against 96 screen pixels per inch is 3.125; times 100, with the half dropped, that
    // is 312.
    EXPECT_EQ(Settings().GetPrinterToScreenRatio().Numerator, 312);
    EXPECT_EQ(Settings().GetExtraLeft(), 20); // 6 mm at 300 dots per inch, less 51
}

TEST_F(PageSetupFormTest, WithoutAPrinterOnlyCancelAndHelpAreOffered)
{
    // Has to be set before MakeForm, since the form looks for its printer while it is constructed.
    Port.Broken = true;
    MakeForm();
    EXPECT_FALSE(Form->HasPrinter());
    EXPECT_EQ(Form->windowTitle().toStdString(), MessageText(TMessageKey::ERR_CANNOT_READ_PRINTINFO));
    // Find<QWidget> matches radio buttons, group boxes and push buttons alike, so one loop can
    // cover them.
    for (const char* name : { "HeaderRButton", "FooterRButton", "OptionNoneRButton", "MarginGroupBox",
             "DirectionGroupBox", "BordersGroupBox", "ApplyButton", "OKButton", "DiagramNameCheckBox" }) {
        EXPECT_FALSE(Find<QWidget>(name)->isEnabled()) << name;
    }
    EXPECT_TRUE(Find<QWidget>("CancelButton")->isEnabled());
    EXPECT_TRUE(Find<QWidget>("HelpButton")->isEnabled());
    // The default geometry: an A4 sheet at 600 dots per inch.
    EXPECT_EQ(Settings().GetGeometry(), TPrinterGeometry {});
    EXPECT_EQ(Margin("LeftMarginEdit"), "6");

    // A printer appears.
    Port.Broken = false;
    // The same form recovers: it enables its controls and replaces the error in its title.
    Form->PrinterChanged();
    EXPECT_TRUE(Form->HasPrinter());
    EXPECT_TRUE(Find<QWidget>("OKButton")->isEnabled());
    EXPECT_EQ(Form->windowTitle(), "페이지 설정");
}
