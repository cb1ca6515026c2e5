// The user's name: the practitioner who prepares the case, printed at the head
// of every printout of the family. Kept in "USERZRVW.NAM" in the shared folder as
// one line; a missing file is an empty name.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace lib {

class NameScr {
public:
    // The first line of the file without leading and trailing blanks; empty when
    // the file is missing or cannot be read.
    std::string UserName() const;

    // Shows the name screen and waits until it is closed (through the screen the
    // window layer sets; without one nothing is shown).
    void ShowName();

    // What the screen's OK button stores: the name without leading and trailing
    // blanks, as one line, written whole or not at all. Raises plat::NumberedError
    // when the file cannot be written, for the screen to show.
    static void SaveName(const std::string& name);

    static std::filesystem::path filePath();

    using Screen = std::function<void(NameScr&)>;
    static void setScreen(Screen screen);
};

}  // namespace lib
