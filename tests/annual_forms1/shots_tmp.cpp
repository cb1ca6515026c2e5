/*
 * Fills a few values on pages 1 to 5, opens each page in turn and saves a picture of its form and
 * of its top 60 pixels scaled to twice the size.
 */
#include <QPixmap>
#include "forms_fixture.h"
using namespace formstest;
TEST_F(FormsTest, Shots) {
    n.Pratim().IDM = "123456782"; n.Pratim().LastNameM = "כהן"; n.Pratim().isFemale = true; n.Pratim().isNasuy = true;
    n.Yegia().N150 = 1000; n.Yegia().TTLM = 1000; n.Rechush().N061 = -1234; n.Rechush().AcheretRate = 12;
    n.Pturot().N209 = 700; n.Pturot().AcherotText = "מלגה"; n.Nikuim().N244 = 100000;
    for (int p = 1; p <= 5; ++p) {
        n.GoPage(p);
        settle();
        form()->grab().save(QString("/tmp/h12_form%1.png").arg(p));
        form()->grab(QRect(0, 0, 600, 60)).scaled(1200, 120).save(QString("/tmp/h12_top%1.png").arg(p));
    }
}
