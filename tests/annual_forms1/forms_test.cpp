// The forms of pages 1 to 5 driven by keys and clicks: field checks on leaving
// a box, totals worked out on the form, page rules, the walk of Enter through
// the tab order, and Page Down/Up turning the page.
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "forms_fixture.h"
#include "platform/ui/masked_edit.h"

using namespace annual;
using namespace formstest;
using plat::sys::Icon;

namespace {

TEST_F(FormsTest, FemaleTurnsTheStatusCaptionsFeminineAndANameIsStoredTrimmed) {
    n.ShowScreen();
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(form()->formName(), "frmPratim");
    EXPECT_EQ(form()->option("isRavak")->text().toStdString(), "רווק");

    // Clicking the female option rewrites the four status captions; clicking male turns them back.
    QTest::mouseClick(form()->option("isFemale"), Qt::LeftButton);
    settle();
    const std::pair<const char*, const char*> feminine[] = {
        {"isRavak", "רווקה"}, {"isNasuy", "נשואה"}, {"isAlman", "אלמנה"}, {"isGarush", "גרושה/פרודה"}};
    for (const auto& [option, text] : feminine) EXPECT_EQ(form()->option(option)->text().toStdString(), text);
    QTest::mouseClick(form()->option("isMale"), Qt::LeftButton);
    settle();
    EXPECT_EQ(form()->option("isNasuy")->text().toStdString(), "נשוי");

    type("FirstNameM", "  משה ");
    // Map2Var keeps the typed name with its spaces; only Var2DB, writing the row, trims it.
    ASSERT_TRUE(n.Map2Var());
    EXPECT_EQ(n.Pratim().FirstNameM, "  משה ");
    EXPECT_TRUE(n.Pratim().isMale);
    EXPECT_FALSE(n.Pratim().isFemale);
    MapRow rd, rd1;
    n.Pratim().Var2DB(rd, rd1);
    EXPECT_EQ(rd.get("FirstNameM"), plat::Variant("משה"));
}

TEST_F(FormsTest, TextBoxesTakeNoMoreThanTheirLength) {
    n.ShowScreen();
    // Eleven digits typed, nine kept: the box's length cuts off the rest.
    type("IDM", "12345678901");
    EXPECT_EQ(form()->textBox("IDM")->text().toStdString(), "123456789");
    // A longer text set by the program is shown whole.
    n.Pratim().Address = std::string(80, 'x');
    n.Pratim().Var2Map();
    EXPECT_EQ(form()->textBox("Address")->text().size(), 80);
}

TEST_F(FormsTest, StoredOptionsShowAndNoneOfAGroupNeedBeSet) {
    n.Pratim().isFemale = true;
    n.Pratim().isAlman = true;
    n.ShowScreen();
    EXPECT_TRUE(form()->option("isFemale")->isChecked());
    EXPECT_EQ(form()->option("isAlman")->text().toStdString(), "אלמנה");
    // Clearing the only set option and mapping again leaves the group with none checked; no member
    // is forced on.
    n.Pratim().isAlman = false;
    n.Pratim().Var2Map();
    for (const char* o : {"isRavak", "isNasuy", "isAlman", "isGarush"}) EXPECT_FALSE(form()->option(o)->isChecked());
}

TEST_F(FormsTest, ABadDateKeepsTheFocusAndThePageCannotBeTurnedFromIt) {
    n.Pratim().BirthDateM = plat::DateSerial(1970, 1, 1);
    n.ShowScreen();
    // 31/02/2019 is no day, so leaving with Tab brings the warning, and the focus and the text
    // stay.
    type("BirthDateM", "31022019");
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(last().text, "תאריך לא חוקי");
    EXPECT_EQ(last().title, "סולרן");
    EXPECT_EQ(last().icon, Icon::Warning);
    EXPECT_EQ(focused(), "BirthDateM");
    EXPECT_EQ(box("BirthDateM")->text8(), "31/02/2019");  // the bad text stays

    const size_t before = shown().size();
    // Page Down checks the box again: one more warning, no page turned and the stored date
    // untouched.
    key(Qt::Key_PageDown);
    EXPECT_EQ(n.CurrentPage(), 1);
    EXPECT_EQ(shown().size(), before + 1);
    EXPECT_EQ(last().text, "תאריך לא חוקי");
    EXPECT_EQ(focused(), "BirthDateM");
    EXPECT_EQ(n.Pratim().BirthDateM, plat::DateSerial(1970, 1, 1));

    // Mended, the same key turns one page and takes the date over.
    type("BirthDateM", "28022019");
    EXPECT_EQ(box("BirthDateM")->text8(), "28/02/2019");
    key(Qt::Key_PageDown);
    EXPECT_EQ(n.CurrentPage(), 2);
    EXPECT_EQ(n.Pratim().BirthDateM, plat::DateSerial(2019, 2, 28));
}

TEST_F(FormsTest, PageKeysTurnOnePageAPressWithoutWrapping) {
    n.ShowScreen();
    // Page Up on page 1 stays on page 1, with no wrap to page 5.
    key(Qt::Key_PageUp);
    EXPECT_EQ(n.CurrentPage(), 1);
    for (int page = 2; page <= 5; ++page) {
        // Shift with Page Down still turns a single page.
        key(Qt::Key_PageDown, page == 3 ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(n.CurrentPage(), page);
        ASSERT_NE(form(), nullptr);
        EXPECT_EQ(form()->formName(), n.Page(page).formName());
    }
    key(Qt::Key_PageUp);
    EXPECT_EQ(n.CurrentPage(), 4);
}

TEST_F(FormsTest, ExertionTotalsFollowTheBoxesAndAreTakenOverOnLeaving) {
    n.GoPage(2);
    type("N150", "1000");
    // The box shows thousands separators once left, and the TTLM label follows at once, before any
    // page turn.
    EXPECT_EQ(box("N150")->text8(), "1,000");
    EXPECT_EQ(caption("TTLM"), "1,000");
    type("N170", "250");
    EXPECT_EQ(caption("TTLF"), "250");
    type("N059", "77");  // section D is in no total
    EXPECT_EQ(caption("TTLM"), "1,000");
    // Only the page turn takes the boxes and totals over into the stored page.
    key(Qt::Key_PageDown);
    EXPECT_EQ(n.CurrentPage(), 3);
    EXPECT_EQ(n.Yegia().TTLM, 1000);
    EXPECT_EQ(n.Yegia().TTLF, 250);
    EXPECT_EQ(n.Yegia().N059, 77);
}

TEST_F(FormsTest, ExertionTotalsBeyondTheRangeBlankTheLabelsAndAreRefused) {
    n.Yegia().N170 = 5;
    n.Yegia().TTLF = 5;
    n.GoPage(2);
    // The two amounts add up to 4,000,000,000, beyond the range, so the labels go blank instead of
    // showing a wrong sum.
    type("N150", "2000000000");
    type("N250", "2000000000");
    EXPECT_EQ(caption("TTLM"), "");
    EXPECT_EQ(caption("TTLF"), "");
    const size_t before = shown().size();
    // The turn is refused with one message and nothing is taken over: N150 stays 0 and TTLF keeps
    // its stored 5.
    key(Qt::Key_PageDown);
    EXPECT_EQ(n.CurrentPage(), 2);
    ASSERT_EQ(shown().size(), before + 1);
    EXPECT_EQ(last().title, "סולרן");
    EXPECT_EQ(n.Yegia().N150, 0);
    EXPECT_EQ(n.Yegia().TTLF, 5);
    // With N250 at 1 the sum is 2,000,000,001, which fits, so it is shown and stored.
    type("N250", "1");
    EXPECT_EQ(caption("TTLM"), "2,000,000,001");
    EXPECT_TRUE(n.Map2Var());
    EXPECT_EQ(n.Yegia().TTLM, 2000000001);
}

TEST_F(FormsTest, ABoxThatIsNoAmountIsRefusedAndKeepsTheLastTotal) {
    n.GoPage(2);
    type("N150", "1000");
    // A letter in an amount keeps the focus there and leaves the total at its last good value,
    // 1,000.
    type("N250", "12a");
    EXPECT_EQ(last().text, "סכום לא חוקי");
    EXPECT_EQ(focused(), "N250");
    EXPECT_EQ(caption("TTLM"), "1,000");
}

TEST_F(FormsTest, NegativeAmountsShowTheMinusAfterTheDigits) {
    n.Rechush().N061 = -1234;
    n.GoPage(3);
    EXPECT_EQ(box("N061")->text8(), "1,234-");
    // A zero amount shows an empty box.
    EXPECT_EQ(box("N214")->text8(), "");
    ASSERT_TRUE(n.Map2Var());
    EXPECT_EQ(n.Rechush().N061, -1234);
}

// A rate below 0 is refused at its box (the sweep of every percentage box
// of the family is in tests/rates_and_keys).
TEST_F(FormsTest, TheRateBoxTakesTwoCharactersFrom0To100) {
    n.GoPage(3);
    // Only two characters fit, so -57 becomes -5, which is still below 0 and refused.
    type("AcheretRate", "-57");
    EXPECT_EQ(box("AcheretRate")->text8(), "-5");
    EXPECT_EQ(last().text, "שיעור לא חוקי (מ 0 עד 100)");
    EXPECT_EQ(focused(), "AcheretRate");
    // A letter is refused with the same message as a rate out of range.
    type("AcheretRate", "1a");
    EXPECT_EQ(last().text, "שיעור לא חוקי (מ 0 עד 100)");
    type("AcheretRate", "12");
    ASSERT_TRUE(n.Map2Var());
    EXPECT_EQ(n.Rechush().AcheretRate, 12);
}

TEST_F(FormsTest, TheCountOfCapitalGainFormsIsAWholeNumber) {
    n.GoPage(4);
    for (const char* bad : {".5", "x"}) {
        // Both a fraction and a letter are refused, each time with the focus kept in N054.
        type("N054", bad);
        ASSERT_FALSE(shown().empty()) << bad;
        EXPECT_EQ(last().text, "מספר לא חוקי") << bad;
        EXPECT_EQ(focused(), "N054");
    }
    // 123 is cut to the box's two characters and stored as 12.
    type("N054", "123");
    EXPECT_EQ(box("N054")->text8(), "12");
    ASSERT_TRUE(n.Map2Var());
    EXPECT_EQ(n.Pturot().N054, 12);
}

TEST_F(FormsTest, ExemptTotalIsWorkedOutOnTheFormAndFromTheMembersOnLeaving) {
    n.Pturot().N209 = 999;  // as stored: shown until a box of the total is left
    n.GoPage(4);
    EXPECT_EQ(caption("N209"), "999");
    type("N256", "5");  // in no total
    EXPECT_EQ(caption("N209"), "999");
    // Leaving Kizva works the label out from the boxes: 1000, then 1000 - 300 = 700 once Dira is
    // left.
    type("Kizva", "1000");
    EXPECT_EQ(caption("N209"), "1,000");
    type("Dira", "-300");
    EXPECT_EQ(caption("N209"), "700");
    ASSERT_TRUE(n.Map2Var());
    EXPECT_EQ(n.Pturot().N209, 700);

    // A label left behind by its boxes does not decide the stored total.
    n.Pturot().form()->setText("Acherot", "50");
    EXPECT_EQ(caption("N209"), "700");
    ASSERT_TRUE(n.Map2Var());
    // Map2Var sums the members, not the label: 700 plus the 50 set directly gives 750.
    EXPECT_EQ(n.Pturot().N209, 750);
}

TEST_F(FormsTest, ExemptTotalBeyondTheRangeIsRefusedNotStoredAsZero) {
    n.GoPage(4);
    // 2,000,000,000 twice makes 4,000,000,000, beyond the range: Map2Var fails, and neither the
    // members nor the total are taken over.
    type("Kizva", "2000000000");
    type("Dira", "2000000000");
    EXPECT_EQ(caption("N209"), "");
    EXPECT_FALSE(n.Map2Var());
    EXPECT_EQ(last().title, "סולרן");
    EXPECT_EQ(n.Pturot().Kizva, 0);  // nothing taken over
    EXPECT_EQ(n.Pturot().N209, 0);
    EXPECT_EQ(n.CurrentPage(), 4);
}

// One year of the parameterized test, with the ceiling as its messages and label show it.
struct CeilingCase {
    int year;
    const char* bound;
};
// Names a case by its year in the test output.
void PrintTo(const CeilingCase& c, std::ostream* os) { *os << c.year; }

class DisabledCeiling : public ::testing::WithParamInterface<CeilingCase>, public FormsTest {
public:
    // GetParam is available in the constructor, so the return is made for the case's year.
    DisabledCeiling() : FormsTest(GetParam().year) {}
};

TEST_P(DisabledCeiling, EqualPassesAndOneShekelMoreIsRefused) {
    // The ceiling comes from the year's constants, so the same steps hold for each year listed.
    const int32_t ceiling = n.Constants().PTURANECHE();
    n.GoPage(4);
    type("N109", std::to_string(ceiling));
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(caption("N209"), GetParam().bound);

    // One shekel over the ceiling brings the warning naming the ceiling, and the focus stays in
    // N309.
    type("N309", std::to_string(ceiling + 1));
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(last().text, std::string("הכנסת נכה 100% גבוהה מהתקרה בסך ") + GetParam().bound + " ש\"ח");
    EXPECT_EQ(last().icon, Icon::Warning);
    EXPECT_EQ(focused(), "N309");
    EXPECT_EQ(caption("N209"), GetParam().bound);  // not worked out after the refusal

    // Each spouse is held against the whole ceiling; 0 is not tested.
    type("N309", std::to_string(ceiling));
    type("N109", "0");
    EXPECT_EQ(caption("N209"), GetParam().bound);
}

// The third argument adds the year to each test name, for example .../2019.
INSTANTIATE_TEST_SUITE_P(Years, DisabledCeiling,
                         ::testing::Values(CeilingCase{2019, "615,600"}, CeilingCase{2018, "608,400"}),
                         [](const auto& info) { return std::to_string(info.param.year); });

TEST_F(FormsTest, InsuredIncomeIsBoundByThatSpousesSalary) {
    struct Case {
        int32_t salary, shifts;  // the registered spouse's, page 2
        const char* typed;
        const char* message;  // "" for none
    };
    // The bound is salary plus shifts: 60000 + 40000 = 100000, so 100001 is one over; with both 0
    // any positive amount is over, while an empty box passes.
    const Case cases[] = {
        {60000, 40000, "100000", ""},
        {60000, 40000, "100001", "הכנסה מבוטחת גבוהה מהמשכורת, נא להזין סכום נמוך מ 100,000"},
        {0, 0, "1", "הכנסה מבוטחת גבוהה מהמשכורת, נא להזין סכום נמוך מ 0"},
        {0, 0, "", ""},
    };
    for (const Case& c : cases) {
        n.Yegia().N158 = c.salary;
        n.Yegia().N068 = c.shifts;
        n.Yegia().N172 = 500000;  // the spouse's salary does not count for N244
        n.GoPage(5);
        messages->clear();
        type("N244", c.typed);
        // With a message the focus stays in N244; without one, Tab moves it on to N248, the next
        // control in the tab order.
        if (*c.message) {
            ASSERT_EQ(shown().size(), 1u) << c.typed;
            EXPECT_EQ(last().text, c.message);
            EXPECT_EQ(last().title, "סולרן");
            EXPECT_EQ(focused(), "N244");
        } else {
            EXPECT_TRUE(shown().empty()) << c.typed;
            EXPECT_EQ(focused(), "N248");
        }
    }
    // The spouse's box is bound by the spouse's salary only.
    n.Yegia().N172 = 10;
    n.Yegia().N069 = 5;
    n.GoPage(5);
    messages->clear();
    // The spouse's bound is N172 + N069 = 10 + 5 = 15, so 16 is over.
    type("N245", "16");
    EXPECT_EQ(last().text, "הכנסה מבוטחת גבוהה מהמשכורת, נא להזין סכום נמוך מ 15");
    // The warning leaves the amount to be taken over.
    ASSERT_TRUE(n.Map2Var());
    EXPECT_EQ(n.Nikuim().N245, 16);
}

TEST_F(FormsTest, EnterWalksTheTabOrderOfEachForm) {
    struct Case {
        int page;
        std::vector<std::string> order;
    };
    // Each expected walk ends with its first control again, so Enter from the last control wraps
    // within the page.
    const Case cases[] = {
        {1, {"IDM", "LastNameM", "FirstNameM", "FatherNameM", "BirthDateM", "MailAddress", "Address", "PhoneH",
             "PhoneWM", "ProfessionM", "BusinessNameM", "BusinessAddressM", "TikNikuimM", "TikMaamM", "BossNameM",
             // one stop per option group: the first when none is set
             "isMale", "isRavak", "IDF", "LastNameF", "FirstNameF", "FatherNameF", "BirthDateF", "PhoneWF", "Fax",
             "ProfessionF", "BusinessNameF", "BusinessAddressF", "TikNikuimF", "TikMaamF", "BossNameF",
             "VarnelDate", "SupportName", "SupportDealerNum", "SupportPhone", "SupportProfession",
             "SupportAddress", "IDM"}},
        {2, {"N150", "N250", "N158", "N068", "N258", "N358", "N120", "YegiaM", "N170", "N270", "N172", "N069",
             "N272", "N372", "N220", "YegiaF", "N059", "N159", "N367", "N167", "N201", "N202", "N204", "N205",
             "N301", "N302", "N304", "N305", "N150"}},
        {3, {"N061", "N060", "N067", "N157", "N141", "N055", "N053", "N078", "N126", "N142", "N222", "N225",
             "N227", "AcheretRate", "Acheret", "N214", "N211", "N228", "N257", "N241", "N212", "N213", "N217",
             "N226", "N242", "AcheretM", "N314", "N311", "N328", "N357", "N341", "N312", "N313", "N317", "N326",
             "N342", "AcheretF", "N032", "N163", "N061"}},
        {4, {"N184", "N186", "N185", "N187", "N054", "N056", "Reali", "Reali25", "Infla", "N256", "N256Revach",
             "N256Revach20", "N256Revach25", "N290", "N109", "N309", "Kizva", "Dira", "AcherotText", "Acherot",
             "N097", "N195", "N279", "N079", "N179", "N166", "N160", "N299", "N184"}},
        {5, {"N112", "N206", "N136", "N218", "N135", "N030", "N005", "N116", "N118", "N244", "N248", "N113",
             "N207", "N137", "N219", "N180", "N089", "N006", "N117", "N119", "N245", "N249", "N112"}},
    };
    for (const Case& c : cases) {
        n.GoPage(c.page);
        ASSERT_NE(form(), nullptr);
        std::vector<std::string> walked{focused()};  // the page opens in its first control
        // Starts at 1 because the opening control is already recorded, so order.size() - 1 presses
        // are made.
        for (size_t i = 1; i < c.order.size(); ++i) {
            key(Qt::Key_Return);
            walked.push_back(focused());
        }
        EXPECT_EQ(walked, c.order) << "page " << c.page;
        // Enter never turns the page and brings no message.
        EXPECT_EQ(n.CurrentPage(), c.page);
        EXPECT_TRUE(shown().empty());
    }
}

TEST_F(FormsTest, TheFormsLieOnTheirDesignSizeAndTheirBoxesHaveTheirKinds) {
    for (int page = 1; page <= 5; ++page) {
        n.GoPage(page);
        ASSERT_NE(form(), nullptr);
        // Every form keeps the 600 by 400 design size and lays out right to left.
        EXPECT_EQ(form()->designSize(), QSize(600, 400));
        EXPECT_EQ(form()->layoutDirection(), Qt::RightToLeft);
        // Every control of the page's table is on the form, and inside it.
        for (QWidget* w : form()->tabOrder()) {
            // Maps the control's rectangle into form coordinates through its parent, so controls
            // inside frames are checked as well.
            const QRect r = w->geometry().translated(w->parentWidget()->mapTo(form(), QPoint(0, 0)));
            EXPECT_TRUE(QRect(QPoint(0, 0), form()->designSize()).contains(r)) << form()->nameOf(w);
        }
    }
    n.GoPage(3);
    // The limits differ by kind: 64 for a text box, 12 for an amount and 2 for the rate.
    EXPECT_EQ(box("N055")->limit(), 64);
    EXPECT_EQ(box("N061")->limit(), 12);
    EXPECT_EQ(box("AcheretRate")->limit(), 2);
}

// The captions of page 1 stand beside their boxes. A caption is right-aligned
// in its width and a box may lie over its left part (as the table places them):
// its text fits, on one line in the face the forms use, between its right edge
// and the box, with a gap of a few pixels.
TEST_F(FormsTest, PageOneCaptionsFitBesideTheirBoxes) {
    // Pixels kept between a caption's text and a box that overlaps it.
    constexpr int kGap = 3;
    n.GoPage(1);
    ASSERT_NE(form(), nullptr);
    std::vector<QWidget*> boxes;
    for (QWidget* w : form()->findChildren<QLineEdit*>())
        if (w->parentWidget() == form()) boxes.push_back(w);
    ASSERT_FALSE(boxes.empty());
    int captions = 0;
    for (QLabel* l : form()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        // Captions are the labels whose text ends in a colon; every other label is skipped.
        if (!l->text().endsWith(QLatin1Char(':'))) continue;
        ++captions;
        const QString text = l->text().trimmed();
        const QRect r = l->geometry();
        int room = l->contentsRect().width();
        for (QWidget* b : boxes)
            if (r.intersects(b->geometry())) room = std::min(room, r.right() - b->geometry().right() - kGap);
        EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(text), room) << text.toStdString();
    }
    // At least 30 captions must be found, so a search that matches few labels cannot pass.
    EXPECT_GE(captions, 30);
}

TEST_F(FormsTest, TheHostShowsAndRemovesTheForms) {
    std::vector<std::string> events;
    // The host gets a show and a remove callback, and each records the form's object name before
    // doing its work.
    setInputFormHost({[&](QWidget* w) {
                          events.push_back("show " + w->objectName().toStdString());
                          w->show();
                      },
                      [&](QWidget* w) {
                          events.push_back("remove " + w->objectName().toStdString());
                          w->deleteLater();
                      }});
    n.ShowScreen();
    key(Qt::Key_PageDown);
    // The host is reset to empty before the lambdas' captured vector goes out of scope.
    setInputFormHost({});
    // One page turn removes page 1's form before page 2's is shown.
    const std::vector<std::string> expected{"show frmPratim", "remove frmPratim", "show frmYegia"};
    EXPECT_EQ(events, expected);
}

}  // namespace
