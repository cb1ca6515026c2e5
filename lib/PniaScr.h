// The cover-letter text printed under the letterhead of every printout. Kept in
// "PNIA.TXT" in the shared folder; a missing file is an empty text.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lib {

class PniaScr {
public:
    // The file's lines joined by carriage return and line feed, with none before
    // the first or after the last (a file ending with an empty line gives a text
    // ending with one). Empty when the file is missing or cannot be read.
    std::string Pnia() const;

    // Shows the cover-letter screen with Pnia in its box and waits until it is
    // closed (through the screen the window layer sets; without one nothing is shown).
    void ShowPnia();

    // What the screen's save button stores: the text with its lines ended by
    // carriage return and line feed (a bare line feed becomes one), followed by one
    // more line end; written whole or not at all. Raises plat::NumberedError when the
    // file cannot be written, for the screen to show.
    static void SavePnia(const std::string& text);

    // The lines of the file as the letterhead prints them (none when missing).
    static std::vector<std::string> lines();

    static std::filesystem::path filePath();

    using Screen = std::function<void(PniaScr&)>;
    static void setScreen(Screen screen);
};

}  // namespace lib
