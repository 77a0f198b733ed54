#include "db/FbCliente.h"
#include <QApplication>
#include <QMessageBox>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    PrepararEntornoFirebird(QCoreApplication::applicationDirPath());
    QMessageBox::information(nullptr, QStringLiteral("Módulo Cubalia"), QStringLiteral("Módulo Cubalia"));
    return 0;
}
