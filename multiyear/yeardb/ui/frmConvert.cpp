/*
 * Builds the conversion window from a fixed table of controls plus two lists made in code, and
 * hosts the conversions in a lazily made single frmConvert. The host keeps only a QPointer to the
 * window. Each conversion runs through convert(), whose guard takes the window down when the call
 * ends.
 */
#include "multiyear/yeardb/ui/frmConvert.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QStorageInfo>
#include <array>
#include <memory>

namespace multiyear {

using plat::ui::Align;
using plat::ui::ControlSpec;
using plat::ui::Ctl;

namespace {

constexpr plat::ui::Look kRightAligned{.align = Align::Right};

// The controls in the form's order, in twips from the client area's left and top edge.
constexpr std::array<ControlSpec, 4> kControls{{
    {"cmdCancel", Ctl::Button, 2400, 2040, 1695, 375, "ביטול"},
    {"cmdConvert", Ctl::Button, 240, 2040, 1695, 375, "הסב"},
    {"Label2", Ctl::Label, 360, 1080, 3735, 255, "הכונן והשנה בהם נמצאים הנתונים הקודמים :", kRightAligned},
    {"Label1", Ctl::Label, 240, 240, 3855, 615,
     "הסבת הנתונים לתוכנת החלונות עלולה לגרום כפילות, לכן יש לבדוק את רשימת הנישומים  לאחר ההסבה.",
     kRightAligned},
}};

// The machine's drives: the root of every mounted volume that is ready.
QComboBox* makeDriveList() {
    auto* list = new QComboBox;
    QStringList roots;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !roots.contains(v.rootPath())) roots << v.rootPath();
    // When no mounted volume is valid and ready, the drives QDir reports fill the list instead.
    if (roots.isEmpty())
        for (const QFileInfo& d : QDir::drives()) roots << d.absoluteFilePath();
    roots.sort();
    list->addItems(roots);
    return list;
}

}  // namespace

ConvertWindow::ConvertWindow() : FormBase(kWidth, kHeight) {
    setObjectName("frmConvert");
    setWindowTitle("הסבת נתונים");
    // A small dialog of its own, not in the taskbar.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Closing deletes the window, and window_ then reads as null, so the next window() call builds
    // a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(designSize());

    addControl("drvList", makeDriveList(), 240, 1440, 2535, 315);
    auto* year = new QComboBox;
    year->setEditable(false);
    year->addItems({"98", "99"});
    addControl("cmbYear", year, 3000, 1440, 1095, 315);
    build(kControls);

    connect(button("cmdCancel"), &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(button("cmdConvert"), &QPushButton::clicked, this, [this] { cmdConvert_Click(); });
    Form_Load();
}

// Index 0 is "98", the first of the two years added in the constructor.
void ConvertWindow::Form_Load() { combo("cmbYear")->setCurrentIndex(0); }

void ConvertWindow::cmdCancel_Click() { close(); }

// No conversion is offered from here: the lists name the earlier data only.
void ConvertWindow::cmdConvert_Click() {}

// ---- the host ----------------------------------------------------------------------

namespace {
// Made on the first call and destroyed at program exit; created() reads it without making the
// instance.
std::unique_ptr<frmConvert>& theInstance() {
    static std::unique_ptr<frmConvert> p;
    return p;
}
}  // namespace

frmConvert& frmConvert::instance() {
    auto& p = theInstance();
    // The constructor is private, so the instance is made with new inside the class rather than
    // with make_unique.
    if (!p) p.reset(new frmConvert);
    return *p;
}

bool frmConvert::created() { return theInstance() != nullptr; }

ConvertWindow* frmConvert::window() {
    if (!window_) window_ = new ConvertWindow;
    return window_;
}

void frmConvert::unload() {
    // If Cancel already closed the window, window_ is null and nothing is deleted. Otherwise the
    // QPointer clears itself when the window is destroyed, so loaded() turns false.
    if (window_) delete window_.data();
}

template <class F>
CopyCount frmConvert::convert(F conversion, const std::filesystem::path& source,
                              const std::filesystem::path& target) {
    // Unloaded at the end whether the copy succeeded or raised.
    struct Unload {
        frmConvert* form;
        ~Unload() { form->unload(); }
    } atEnd{this};
    return conversion(source, target);
}

CopyCount frmConvert::Conv2001(const std::filesystem::path& pstSource, const std::filesystem::path& pstTarget) {
    // The qualified name reaches the free function. Unqualified, the name would resolve to this
    // member.
    return convert([](const auto& s, const auto& t) { return multiyear::Conv2001(s, t); }, pstSource, pstTarget);
}

CopyCount frmConvert::Conv2004(const std::filesystem::path& pstSource, const std::filesystem::path& pstTarget) {
    return convert([](const auto& s, const auto& t) { return multiyear::Conv2004(s, t); }, pstSource, pstTarget);
}

CopyCount frmConvert::Conv2007(const std::filesystem::path& pstSource, const std::filesystem::path& pstTarget) {
    return convert([](const auto& s, const auto& t) { return multiyear::Conv2007(s, t); }, pstSource, pstTarget);
}

void frmConvert::ImportLegacyFile() {
    // Works in the process's current folder, which may differ from the program's own folder.
    ImportLegacyFileAndReport(std::filesystem::current_path());  // reports its own failure
    unload();
}

}  // namespace multiyear
