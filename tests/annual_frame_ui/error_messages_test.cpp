// A value of a box that cannot be taken over, met by the computation and by the
// save: the user reads in Hebrew which page and which box hold it (its code and
// caption), with no English word, the focus waits in that box, and the stored
// return keeps its figures.
#include <QApplication>
#include <QWidget>

#include "annual/frame/pages/NishumInput.h"
#include "main_fixture.h"
#include "platform/sys/errors.h"

namespace mainwin_test {
namespace {

class BadBoxTest : public MainWindowTest {
protected:
    std::string focusedBox() {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName().toStdString() : std::string();
    }
    void expectNamesBox158(const std::string& text, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_NE(text.find("158"), std::string::npos) << text;
        EXPECT_NE(text.find("משכורת"), std::string::npos) << text;
        EXPECT_NE(text.find("דף 2"), std::string::npos) << text;
        EXPECT_FALSE(plat::sys::hasLatinWord(text)) << text;
        EXPECT_EQ(focusedBox(), "N158");
    }
};

TEST_F(BadBoxTest, ABadAmountIsNamedInHebrewAndTheStoredReturnKeepsItsFigures) {
    setPageText("IDM", "123456782");
    ASSERT_TRUE(w().input().GoPage(2));
    settle();
    setPageText("N158", "50000");
    trigger("mnuVarnelSave");
    ASSERT_EQ(shown().size(), 1u);
    ASSERT_EQ(shown()[0].text, "הדו\"ח נשמר בהצלחה");

    // An amount beyond the range of an amount, typed while another box has the focus.
    for (const char* bad : {"3000000000", "12x"}) {
        SCOPED_TRACE(bad);
        rec().clear();
        setPageText("N158", bad);
        w().input().Yegia().form()->setFocus("N150");
        settle();
        key(Qt::Key_F2);
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0].text.rfind("ערך לא חוקי בדף: ", 0), 0u) << shown()[0].text;
        expectNamesBox158(shown()[0].text, "computed");
        EXPECT_TRUE(w().input().Yegia().isShown());

        rec().clear();
        w().input().Yegia().form()->setFocus("N150");
        trigger("mnuVarnelSave");
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0].text.rfind("שגיאה בשמירת הדו\"ח: ", 0), 0u) << shown()[0].text;
        expectNamesBox158(shown()[0].text, "saved");
    }

    annual::NishumInput stored(2019);
    stored.setDBName(yearlyDb());
    stored.OpenNishum("123456782");
    EXPECT_EQ(stored.Yegia().N158, 50000);
}

TEST(ErrorDescriptions, EveryErrorThatReachesTheUserIsDescribedInHebrew) {
    const struct {
        int number;
        std::string raised;
        const char* hebrew;
    } cases[] = {
        {13, "Type mismatch", "הערך אינו מספר או תאריך תקין"},
        {6, "Overflow", "המספר גדול מדי"},
        {9, "Subscript out of range", "פנייה מחוץ לתחום"},
        {11, "Division by zero", "חלוקה באפס"},
        {94, "Invalid use of Null", "חסר ערך (ערך ריק)"},
        {3218, "database is locked", "מסד הנתונים תפוס בידי תוכנה אחרת, נא לנסות שוב"},
        {3049, "database disk image is malformed", "מסד הנתונים פגום"},
        {3999, "some other SQLite text", "שגיאה במסד הנתונים"},
        {53, "File not found", "הקובץ לא נמצא"},
        {1234, "Application-defined or object-defined error", "שגיאה בלתי צפויה"},
        // A description the program wrote in Hebrew (with the file it names) is kept.
        {482, "שגיאת מדפסת: לא ניתן לכתוב את הקובץ /tmp/a.pdf", "שגיאת מדפסת: לא ניתן לכתוב את הקובץ /tmp/a.pdf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plat::sys::describe(plat::NumberedError(c.number, c.raised)), c.hebrew) << c.number;
        EXPECT_FALSE(plat::sys::hasLatinWord(plat::sys::hebrewDescription(c.number))) << c.number;
    }
    EXPECT_EQ(plat::sys::describe(std::runtime_error("bad_alloc")), "שגיאה בלתי צפויה");
}

}  // namespace
}  // namespace mainwin_test
