// The forms of a deal's three input pages, laid out right to left in the order
// their pages list the fields: frmS2 (sale and purchase), frmS3 (building
// costs and section-39 deductions), frmS4 (depreciation, exemptions, losses,
// purchase and sale tax).
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include "betterment/deal/pages/IS3.h"
#include "betterment/deal/pages/IS4.h"
#include "betterment/deal/ui/ShevForm.h"
#include "betterment/deal/ui/ctlNikuim.h"
#include "platform/ui/masked_edit.h"

namespace betterment {

namespace {

// Turns a literal into a QString, read as UTF-8 so that the Hebrew titles come through intact.
QString q(const char* s) { return QString::fromUtf8(s); }

// The grid becomes w's layout, with tight spacing so that the long pages fit.
QGridLayout* grid(QWidget* w) {
    auto* g = new QGridLayout(w);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(2);
    return g;
}

// Widgets side by side from the right, the rest of the row left empty.
QHBoxLayout* line(std::initializer_list<QWidget*> ws) {
    // The layout is returned without a parent; the caller must add it to another layout or set it
    // on a widget.
    auto* h = new QHBoxLayout;
    h->setSpacing(6);
    for (QWidget* w : ws) h->addWidget(w);
    h->addStretch(1);
    return h;
}

// Wraps a line in a widget so it can fill one grid cell, as the share with its % sign does. The
// margins are zeroed so it lines up with the plain cells beside it.
QWidget* lineWidget(std::initializer_list<QWidget*> ws) {
    auto* w = new QWidget;
    auto* h = line(ws);
    h->setContentsMargins(0, 0, 0, 0);
    w->setLayout(h);
    return w;
}

QLabel* pct() { return ShevForm::caption("%"); }

// Copies the caption's font, so only the weight changes.
QLabel* bold(const char* t) {
    QLabel* l = ShevForm::caption(t);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

// ---- page 1 ------------------------------------------------------------------------------

void buildFrmS2(ShevForm& f) {
    f.setWindowTitle(q("פרטי המכירה והרכישה"));
    // This layout becomes the form's own, with everything on the page stacked in it.
    auto* top = new QVBoxLayout(&f);
    top->setSpacing(2);
    top->setContentsMargins(6, 4, 6, 4);

    auto* head = new QGridLayout;
    addRow(head, 0, {ShevForm::caption("מספר עיסקה :"), f.text("sS2_ISKA_ID", zrvText::Text, 120),
                     ShevForm::caption("שם עיסקה :"), f.text("sS2_ISKA_NAME", zrvText::Text, 260)});
    // Column 4 is past the row's four cells, so stretching it keeps the fields at their natural
    // widths.
    head->setColumnStretch(4, 1);
    top->addLayout(head);
    top->addLayout(line({ShevForm::caption("גוש :"), f.text("sS2_GUSH", zrvText::Text, 90),
                         ShevForm::caption("חלקה :"), f.text("sS2_HELKA", zrvText::Text, 90),
                         ShevForm::caption("תת חלקה :"), f.text("sS2_TAT", zrvText::Text, 90)}));

    // Sale.
    QGroupBox* sale = f.frame("framS2_SALE", "פרטי מכירה");
    auto* s = new QVBoxLayout(sale);
    s->setSpacing(2);
    s->setContentsMargins(6, 2, 6, 4);
    // Each untitled frame is a separate parent for its radio buttons. Since Qt makes radio buttons
    // exclusive only among siblings, the seller kind and the assessment kind are each chosen on
    // their own.
    QGroupBox* kinds = f.frame("frmSellerKind", "");
    auto* kl = new QVBoxLayout(kinds);
    kl->setContentsMargins(6, 2, 6, 2);
    kl->setSpacing(0);
    kl->addWidget(f.option("sS2_S_SINGLE", "יחיד"));
    kl->addWidget(f.option("sS2_S_COMPANY", "חברה שהכנסתה מעסק"));
    kl->addWidget(f.option("sS2_S_COMPANY_Other", "חברה אחרת"));
    auto* people = new QGridLayout;
    people->setVerticalSpacing(2);
    addRow(people, 0, {ShevForm::caption("שם המוכר :"), f.text("sS2_S_NAME", zrvText::Text, 170),
                       ShevForm::caption("ת.ז. :"), f.text("sS2_S_ID", zrvText::Numeric, 90),
                       ShevForm::caption("שנת לידה :"), f.text("sS2_S_OLD", zrvText::Numeric, 50)});
    // The seller-kind frame spans both people rows in column 6, and column 7 takes the spare
    // width.
    people->addWidget(kinds, 0, 6, 2, 1);
    addRow(people, 1, {ShevForm::caption("שם הקונה :"), f.text("sS2_B_NAME", zrvText::Text, 170),
                       ShevForm::caption("ת.ז. :"), f.text("sS2_B_ID", zrvText::Numeric, 90)});
    people->setColumnStretch(7, 1);
    s->addLayout(people);
    s->addLayout(line({ShevForm::caption("שווי הנכס :"), f.mask("sS2_S_TTL"), ShevForm::caption("החלק הנמכר :"),
                       f.mask("sS2_S_RATE", zrvMask::Numeric, 3, 70), pct(), ShevForm::caption("שווי המכירה :"),
                       f.value("sS2_S_SUM")}));
    QGroupBox* assess = f.frame("frmAssessment", "");
    auto* al = new QHBoxLayout(assess);
    al->setContentsMargins(4, 0, 4, 0);
    // Flat, so this frame sits inline in its line without a visible border.
    assess->setFlat(true);
    al->addWidget(f.option("sS2_S_HAZARA", "הצהרה"));
    al->addWidget(f.option("sS2_S_SHUMA", "שומה עצמית"));
    s->addLayout(line({ShevForm::caption("תאריך המכירה :"), f.mask("sS2_S_DATE", zrvMask::Date), assess,
                       f.check("sS2_S_PATUR", "מכירה בפטור"), f.check("sS2_S_HAFKAA", "הפקעה/מלכ\"ר")}));
    s->addLayout(line({f.check("sS2_S_BNIA", "מקרקעין שנרכשו לא לבניה/בפטור/בחילוף/מקרוב/ממלאי 48א(ד1)"),
                       f.check("sS2_S_MUGAN", "מכירה לדייר מוגן"), f.check("sS2_S_KAROV", "מכירה לקרוב")}));
    s->addLayout(line({ShevForm::caption("מס על שבח ראלי באישור מנהל מס שבח :"),
                       f.mask("sS2_TAXRATE", zrvMask::Numeric, 1), pct(), ShevForm::caption("או"),
                       f.check("sS2_YEHIDA", "חישוב כהכנסה יחידה")}));
    auto* spread = new QGridLayout;
    // The check box spans columns 0 and 1 of row 0, so the row added next passes nullptr for those
    // two columns.
    spread->addWidget(f.check("sS2_PRISA", "חישוב בפריסה - הכנסה שנתית ב-3 שנים שקדמו לשנת המכירה :"), 0, 0, 1, 2);
    addRow(spread, 0, {nullptr, nullptr, ShevForm::caption("בשנה לפני המכירה :"), f.mask("sS2_PRISA_SUM")});
    addRow(spread, 1, {ShevForm::caption("בשנה לפני 2 שנים מהמכירה :"), f.mask("sS2_PRISA_SUM_2"),
                       ShevForm::caption("בשנה לפני 3 שנים מהמכירה :"), f.mask("sS2_PRISA_SUM_3")});
    spread->setColumnStretch(4, 1);
    s->addLayout(spread);
    s->addLayout(line({f.check("sS2_HS2016", "הוראת שעה 2016/17/18 - קרקע לבניית דירות מגורים")}));
    top->addWidget(sale);

    // Purchases, and beside them the temporary provisions.
    auto* bottom = new QHBoxLayout;
    QGroupBox* buy = f.frame("framS2_BUY", "פרטי רכישה");
    auto* b = grid(buy);
    b->setContentsMargins(6, 2, 6, 4);
    b->setColumnStretch(4, 1);
    addRow(b, 0, {nullptr, bold("תאריך"), bold("שווי"), bold("חלק נרכש")});
    // Captions for purchases 1 to 3, indexed by i - 1.
    const char* rows[] = {"רכישה ראשונה :", "רכישה שניה :", "רכישה שלישית :"};
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        // Made in the order of the row, which the tab order follows.
        zrvMask* date = f.mask(("sS2_B" + n + "_DATE").c_str(), zrvMask::Date);
        zrvMask* sum = f.mask(("sS2_B" + n + "_SUM").c_str());
        // Only the first two shares are typed in; the third is a value box named sS2_B3_RATE, 60
        // wide. The static_cast gives both branches of the conditional the common type QWidget*.
        QWidget* share = i < 3 ? static_cast<QWidget*>(f.mask(("sS2_B" + n + "_RATE").c_str(), zrvMask::Numeric, 1))
                               : f.value("sS2_B3_RATE", 60);
        addRow(b, i, {ShevForm::caption(rows[i - 1]), date, sum, lineWidget({share, pct()})});
    }
    // The total row leaves the date column empty and shows a fixed 100.00 % under the shares.
    addRow(b, 4, {ShevForm::caption("סך הכל :"), nullptr, f.value("sS2_B_SUM"),
                  lineWidget({ShevForm::caption("100.00"), pct()})});
    bottom->addWidget(buy);

    QGroupBox* prov = f.frame("framS2_HS", "");
    auto* p = new QVBoxLayout(prov);
    p->setSpacing(1);
    p->setContentsMargins(6, 2, 6, 2);
    p->addWidget(f.check("sS2_HORAAT_SHAA_2011", "הוראת שעה 2011/12/13"));
    // These two options sit in their own frame, disabled at load below, so they exclude only each
    // other.
    QGroupBox* hs2011 = f.frame("frmHoraatShaa2011", "");
    auto* h1 = new QVBoxLayout(hs2011);
    h1->setContentsMargins(6, 0, 6, 0);
    h1->setSpacing(0);
    h1->addWidget(f.option("sS2_HORAAT_SHAA_KARKA", "קרקע לבניית דירות מגורים"));
    h1->addWidget(f.option("sS2_HORAAT_SHAA_PTOR", "פטור לדירת מגורים נוספת"));
    p->addWidget(hs2011);
    p->addWidget(f.check("sS2_HS2014", "תיקון 76 – דירות מגורים מ-2014"));
    QGroupBox* hs2014 = f.frame("frmHS2014", "");
    auto* h2 = new QHBoxLayout(hs2014);
    h2->setContentsMargins(6, 0, 6, 0);
    h2->addWidget(f.option("sS2_HS2014_YEHIDA", "דירה יחידה"));
    h2->addWidget(f.option("sS2_HS2014_NOSEFET", "דירה נוספת"));
    p->addWidget(hs2014);
    bottom->addWidget(prov);
    top->addLayout(bottom);
    top->addStretch(1);

    // As the form loads, before the deal is shown on it.
    for (const char* n : {"sS2_PRISA_SUM", "sS2_PRISA_SUM_2", "sS2_PRISA_SUM_3"})
        static_cast<zrvMask*>(f.find(n))->setEnabled(false);
    hs2011->setEnabled(false);
    hs2014->setEnabled(false);
    // The defaults: a declaration rather than a self-assessment, and a single seller.
    static_cast<QRadioButton*>(f.find("sS2_S_HAZARA"))->setChecked(true);
    static_cast<QRadioButton*>(f.find("sS2_S_SINGLE"))->setChecked(true);
}

// ---- page 2 ------------------------------------------------------------------------------

void buildFrmS3(ShevForm& f) {
    f.setWindowTitle(q("ניכויים לפי סעיף 39"));
    auto* top = new QVBoxLayout(&f);
    top->setSpacing(2);
    top->setContentsMargins(6, 2, 6, 2);

    QGroupBox* bldg = f.frame("framS3_BLDG", "בנין חדש על קרקע פנויה");
    auto* bl = grid(bldg);
    bl->setContentsMargins(6, 2, 6, 2);
    // Seven cells fill columns 0 to 6, and column 7 takes the spare width.
    addRow(bl, 0, {ShevForm::caption("תחילת בניה :"), f.mask("sS3_BLDG_S_DATE", zrvMask::Date),
                   ShevForm::caption("גמר :"), f.mask("sS3_BLDG_F_DATE", zrvMask::Date),
                   ShevForm::caption("סכום הבניה :"), f.mask("sS3_BLDG_SUM"),
                   ShevForm::caption("(לאחר ניכוי פחת)")});
    bl->setColumnStretch(7, 1);
    top->addWidget(bldg);

    QGroupBox* mas = f.frame("framS3_MAS", "מס רכוש");
    auto* ml = grid(mas);
    ml->setContentsMargins(6, 2, 6, 2);
    addRow(ml, 0, {ShevForm::caption("מהרכישה עד 3/72 :"), f.mask("sS3_MAS72_SUM"),
                   ShevForm::caption("מ - 4/72 עד 12/85"), f.mask("sS3_MAS3_SUM"),
                   ShevForm::caption("(עד 3 שנים למכר)")});
    ml->setColumnStretch(5, 1);
    top->addWidget(mas);

    QGroupBox* other = f.frame("framS3_OTHER", "ניכויים אחרים");
    auto* ol = new QVBoxLayout(other);
    ol->setSpacing(1);
    ol->setContentsMargins(6, 2, 6, 2);
    ol->addWidget(ShevForm::caption(
        "השבחות, זכות חזקה, אגרת רכישה, דמי תיווך, שכ\"ט עו\"ד, דמי הסכמה, מס השבחה, מע\"מ (לעוסק) וכו',"));
    ol->addLayout(line({ShevForm::caption("מס רכוש מ - 1/86 (לרשום תאריך 30/6 לתשלומי כל שנה)"),
                        ShevForm::caption("(ב 3 שנים אחרונות)")}));
    // The form's page is cast to IS3, so this builder is meant only for a form whose page is an
    // IS3. The deductions grid is made only when the page has one. It is then registered as
    // sS3_NIKUIM like the named fields.
    auto& page = static_cast<IS3&>(f.page());
    if (page.grid()) {
        auto* g = new ctlNikuim(page.sharedGrid(), f);
        f.add("sS3_NIKUIM", g);
        ol->addWidget(g);
    }
    top->addWidget(other);
    top->addWidget(ShevForm::caption("(לגבי מכירה לפני 9/4/97)"));
    top->addStretch(1);
}

// ---- page 3 ------------------------------------------------------------------------------

void buildFrmS4(ShevForm& f) {
    f.setWindowTitle(q("פחת, פטורים, קיזוז הפסדים, מס רכישה ומס מכירה"));
    auto* top = new QVBoxLayout(&f);
    top->setSpacing(4);

    auto* dep = new QGridLayout;
    dep->setVerticalSpacing(3);
    auto* t0 = bold("ניכוי נוסף מתואם");
    auto* t1 = bold("ליום המכירה");
    // These two captions, unlike the others, are registered under names, so they can be found on
    // the form like its fields.
    f.add("lblTikun12(0)", t0);
    f.add("lblTikun12(1)", t1);
    // Row 0 holds the heading on the right and t0 over the extra-deduction column 6. Row 1 heads
    // columns 1, 2, 3, 5 and 6, leaving column 4 for the ":" of the data rows.
    addRow(dep, 0, {bold("חישוב פחת בגין"), nullptr, nullptr, nullptr, nullptr, nullptr, t0});
    addRow(dep, 1, {nullptr, bold("עלות להפחתה"), bold("תאריך התחלה"), bold("שיעור %"), nullptr, bold("סכום"), t1});
    const char* rows[] = {"רכישה ראשונה :", "רכישה שניה :", "רכישה שלישית :"};
    for (int i = 1; i <= 3; ++i) {
        // Data rows go at grid rows 2 to 4, below the two heading rows. Each control's name comes
        // from IS4Control with the purchase number, e.g. i = 2 for the second purchase.
        addRow(dep, i + 1,
               {ShevForm::caption(rows[i - 1]), f.mask(IS4Control("S4_PHAT_ALUT", i).c_str()),
                f.mask(IS4Control("S4_PHAT_DATE", i).c_str(), zrvMask::Date),
                f.mask(IS4Control("S4_PHAT_RATE", i).c_str(), zrvMask::Numeric, 1), ShevForm::caption(":"),
                f.mask(IS4Control("S4_PHAT_SUM", i).c_str()), f.mask(IS4Control("S4_NOSAF_SUM", i).c_str())});
    }
    dep->setColumnStretch(7, 1);
    top->addLayout(dep);
    QCheckBox* tikun = f.check("sS4_TIKUN12",
                               "נכס שנרכש לפני 1/4/73 - תיאום פחת מאמצע תקופה (תיקון 12 לחוק) ; יש לרשום ניכוי "
                               "נוסף בגין פחת, מתואם ליום המכירה");
    // On by default when the form is built.
    tikun->setChecked(true);
    top->addWidget(tikun);

    auto* tabs = new QTabWidget;
    // The tab widget is registered under a name, so the page can reach it like a field.
    f.add("sstPahat", tabs);

    // Tab 0: purchase and sale tax.
    auto* tab0 = new QWidget;
    auto* t0l = new QVBoxLayout(tab0);
    QGroupBox* rech = f.frame("frameRechisha", "פרטים למס רכישה");
    auto* rl = new QGridLayout(rech);
    QGroupBox* kinds = f.frame("frmRechishaKind", "");
    auto* kl = new QVBoxLayout(kinds);
    kl->addWidget(f.option("sS4_R_D", "דירה יחידה"));
    kl->addWidget(f.option("sS4_R_D5", "דירת מגורים נוספת"));
    kl->addWidget(f.option("sS4_R_B", "בנין אחר"));
    kl->addWidget(f.option("sS4_R_H", "משק חקלאי"));
    kl->addWidget(f.option("sS4_R_L", "מקרקעין אחרים"));
    // The rate options have a frame of their own, so one can be chosen alongside a dwelling kind,
    // not instead of it.
    QGroupBox* pair = f.frame("frmRechishaRate", "");
    auto* pl = new QVBoxLayout(pair);
    pl->addWidget(f.option("sS4_R_05", "חייב במס רכישה בשיעור 0.5%"));
    pl->addWidget(f.option("sS4_R_P", "פטור ממס רכישה"));
    auto* flags = new QVBoxLayout;
    flags->addWidget(f.check("sS4_KAROV", "מתנה לקרוב"));
    flags->addWidget(f.check("sS4_OLE", "מכירה לעולה"));
    flags->addWidget(f.check("sS4_SHIKUN", "מכירה לזכאי משרד השיכון"));
    // The kinds span rows 0 and 1 of column 0. The rate pair and the flags stack in column 1, and
    // the VAT line spans both columns in row 2.
    rl->addWidget(kinds, 0, 0, 2, 1);
    rl->addWidget(pair, 0, 1);
    rl->addLayout(flags, 1, 1);
    rl->addLayout(line({ShevForm::caption("קיזוז מע\"מ (לעוסק) בסך.............. :"), f.mask("sS4_R_M")}), 2, 0, 1,
                  2);
    t0l->addWidget(rech);
    QGroupBox* sale = f.frame("frameMechira", "פרטים למס מכירה (לגבי מכירות עד 31/07/2007)");
    auto* sl = new QHBoxLayout(sale);
    sl->addWidget(f.option("sS4_M_D", "דירת מגורים מזכה/פטור"));
    sl->addWidget(f.option("sS4_M_M", "דירה מלאי עיסקי/עידוד השקעות הון"));
    sl->addWidget(f.option("sS4_M_L", "מקרקעין אחרים"));
    sl->addStretch(1);
    t0l->addWidget(sale);
    t0l->addStretch(1);

    // Tab 1: losses, credits and payments.
    auto* tab1 = new QWidget;
    auto* t1l = new QVBoxLayout(tab1);
    t1l->addWidget(bold("קיזוז הפסדים, זיכויים ותשלומים"));
    QGroupBox* loss = f.frame("frmHefsed", "");
    auto* ll = new QHBoxLayout(loss);
    ll->addWidget(f.option("sS4_HEFSED_R", "עיסקי (משבח ריאלי בלבד)"));
    ll->addWidget(f.option("sS4_HEFSED_RI", "עיסקי (ריאלי ואינפלציוני)"));
    ll->addWidget(f.option("sS4_HEFSED_H", "הפסד הון ריאלי"));
    t1l->addLayout(line({ShevForm::caption("קיזוז הפסדים :"), f.mask("sS4_HEFSED"), loss}));
    t1l->addLayout(line({ShevForm::caption("זיכויים על פי פקודת מס הכנסה (לא נכללו בדו\"ח) :"), f.mask("sS4_ZIKUY")}));
    t1l->addLayout(line({ShevForm::caption("תשלומים על חשבון מס שבח.....................................:"),
                         f.mask("sS4_TASHLUM")}));
    t1l->addStretch(1);

    // Tab 2: the dwelling exemption and building rights.
    auto* tab2 = new QWidget;
    auto* t2l = new QVBoxLayout(tab2);
    t2l->addWidget(f.check("sS4_PTOR_DIRA", "זכאות לפטור דירת מגורים (סעיף 49ה)"));
    QGroupBox* ptor = f.frame("frmPtorDira", "");
    auto* ptl = line({ShevForm::caption("תאריך מכירת דירה קודמת בפטור (עד 12 בחודשים) :"),
                      f.mask("sS4_KODEMET_DATE", zrvMask::Date), ShevForm::caption("סכום :"),
                      f.mask("sS4_KODEMET_SUM")});
    // The line made above becomes this frame's layout directly.
    ptor->setLayout(ptl);
    t2l->addWidget(ptor);
    t2l->addWidget(f.check("sS4_ZHUYOT", "דירה שמחירה מושפע מזכויות בניה (סעיף 49ז)"));
    QGroupBox* zhuyot = f.frame("frmZhuyot", "");
    auto* zl = new QGridLayout(zhuyot);
    addRow(zl, 0, {ShevForm::caption("ערך דירה דומה ללא זכויות :"), f.mask("sS4_DOMA")});
    // Kept for the stored values: hidden, as are their captions.
    auto hidden = [&](const char* name, const char* cap, int row, int col) {
        // A plain MaskedEdit rather than f.mask, so it has none of zrvMask's checks, focus colours
        // or key handling; it only holds its stored value under its name.
        auto* box = new plat::ui::MaskedEdit;
        f.add(name, box);
        QLabel* l = ShevForm::caption(cap);
        zl->addWidget(l, row, col);
        zl->addWidget(box, row, col + 1);
        l->setVisible(false);
        box->setVisible(false);
    };
    hidden("sS4_MIVNE", "ערך מבנה ללא קרקע :", 1, 0);
    // A caption with no box of its own, hidden like the rest, so row 2 stays empty on screen.
    QLabel* area = ShevForm::caption("שטח רצפה :");
    area->setVisible(false);
    zl->addWidget(area, 2, 0);
    hidden("sS4_KAYEMET", "קיימת :", 3, 0);
    hidden("sS4_MUTERET", "מותרת לבניה :", 3, 2);
    hidden("sS4_TOSEFET", "תוספת לשווי (עד 20%) :", 4, 0);
    zl->setColumnStretch(4, 1);
    t2l->addWidget(zhuyot);
    t2l->addStretch(1);

    tabs->addTab(tab0, q("מס רכישה ומס מכירה"));
    tabs->addTab(tab1, q("קיזוז הפסדים, זיכויים ותשלומים"));
    tabs->addTab(tab2, q("זכאות לפטור דירת מגורים ודירה שמחירה מושפע מזכויות בניה"));
    // Tab 2 is shown first. Both this change and the one from the first addTab come before the
    // connection below, so OnTabClick is not called for them.
    tabs->setCurrentIndex(2);
    top->addWidget(tabs, 1);

    auto& page = static_cast<IS4&>(f.page());
    // f and page are captured by reference. The call to the page is made only while f.live()
    // holds, so tab changes at other times reach nothing.
    QObject::connect(tabs, &QTabWidget::currentChanged, &f, [&f, &page](int tab) {
        if (f.live()) page.OnTabClick(tab);
    });
    for (const char* n : {"sS4_R_05", "sS4_R_P"}) {
        const std::string name = n;
        // Each of the two rate options reports its own name to OptionPressed, copied into the
        // lambda as a std::string, while f.live() holds.
        f.onPress(n, [&f, &page, name] {
            if (f.live()) page.OptionPressed(name);
        });
    }
}

}  // namespace betterment
