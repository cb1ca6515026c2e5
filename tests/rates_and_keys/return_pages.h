// Every input page of a return program (Varnel19, Varnel18, Yaldor) in turn,
// shown in its window, and its form.
#pragma once

#include <exception>
#include <string>

#include "taxreturn/ui/InputForms.h"
#include "tests/support/qt_app.h"

namespace ratestest {

// Shows each input page of the return `n` from the first to the last, and
// hands its form to `use` (with the page's number).
template <class Input, class Use>
void forEachInputForm(Input& n, Use use) {
    for (int page = 1;; ++page) {
        try {
            if (!n.GoPage(page)) return;
        } catch (const std::exception&) {
            return;  // past the last page
        }
        testsupport::settle(4);
        auto* pf = dynamic_cast<taxreturn::QtPageForm*>(n.Page(page).form());
        if (pf && pf->form()) use(page, *pf->form());
    }
}

}  // namespace ratestest
