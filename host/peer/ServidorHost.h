#pragma once
// The host ERP's main window as the module sees it: it listens on the
// host's socket, writes down every message it receives and acknowledges the
// synchronous ones (open an order, open a delivery note), as the host would
// after opening the document.
#include <QStringList>

// cubalia-host serve --db PATH [--log FILE]
int ServirHost(const QStringList &argumentos);
