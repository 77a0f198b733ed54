// Every test program sees Qt's own texts in Spanish, as the module shows
// them ("Sí", "No", "Cancelar"), from the moment its application exists.
#include "ui/common/IdiomaQt.h"

namespace {
void instalarIdioma()
{
    IdiomaQt::Instalar(false);
}
}
Q_COREAPP_STARTUP_FUNCTION(instalarIdioma)
