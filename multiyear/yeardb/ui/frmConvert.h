// The conversion form "הסבת נתונים": the host of the conversions between yearly
// databases (Conv2001, Conv2004, Conv2007) and of the import from the legacy
// record file. One instance in a run, made by the first conversion called on it.
//
// No conversion reads or sets the form's controls, and nothing in the program
// shows the window: it is made only when asked for (window()), and every
// conversion ends by taking it down again, whether the copy succeeded or
// raised. A conversion's failure (plat::db::DbError) goes on to the caller.
//
// The window's drive list and year list name where the earlier data lie; the
// Convert button has no action and the Cancel button closes the window.
#pragma once

#include <QPointer>
#include <filesystem>

#include "multiyear/yeardb/Convert.h"
#include "multiyear/yeardb/Legacy.h"
#include "platform/ui/form.h"

namespace multiyear {

// The form's window with its controls.
class ConvertWindow : public plat::ui::FormBase {
    Q_OBJECT
public:
    // The client area, in twips.
    static constexpr int kWidth = 4335, kHeight = 2655;

    ConvertWindow();

    void Form_Load();
    void cmdCancel_Click();
    void cmdConvert_Click();
};

class frmConvert {
public:
    // The single instance, made on the first call.
    static frmConvert& instance();
    // Whether the instance has been made in this run.
    static bool created();

    // Each copies from `pstSource` into `pstTarget` (Convert.h) and unloads the form.
    CopyCount Conv2001(const std::filesystem::path& pstSource, const std::filesystem::path& pstTarget);
    CopyCount Conv2004(const std::filesystem::path& pstSource, const std::filesystem::path& pstTarget);
    CopyCount Conv2007(const std::filesystem::path& pstSource, const std::filesystem::path& pstTarget);

    // The window, made and loaded (its year list on "98") when it does not exist.
    ConvertWindow* window();
    // Whether the window exists now.
    bool loaded() const { return !window_.isNull(); }
    // Destroys the window and its controls; the instance stays for the next call.
    void unload();

private:
    frmConvert() = default;
    friend struct frmConvertAccess;  // the tests reach the import below

    // The import of "D03VARNEL1.ZRV" in the current folder into its "D2004.vlx",
    // with its closing message; nothing in the program calls it.
    void ImportLegacyFile();

    template <class F>
    CopyCount convert(F conversion, const std::filesystem::path& source, const std::filesystem::path& target);

    QPointer<ConvertWindow> window_;
};

}  // namespace multiyear
