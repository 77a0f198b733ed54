// Stand-in for a sibling program of the module (InformesAnexos, ModuloRVK,
// Tesela8_IMPRESION): it writes down the arguments it was started with, one
// per line, in "<name>.argumentos", and its working folder in
// "<name>.carpeta", in the folder named by CUBALIA_REGISTRO_ANEXOS (else in
// its working folder). With CUBALIA_ANEXO_ESPERA=N it then stays open N
// seconds, as a listing the user is looking at. With CUBALIA_ANEXO_VENTANA=1
// it shows a small window with its name, folder and arguments (passwords
// hidden) until the user closes it.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <climits>

namespace {
void escribir(const std::string &ruta, const std::string &texto)
{
    const std::string temporal = ruta + ".tmp";
    {
        std::ofstream f(temporal, std::ios::binary | std::ios::trunc);
        f << texto;
    }
    std::rename(temporal.c_str(), ruta.c_str());
}
}

namespace {
// What the program received, as a window of the demo shows it: positions
// numbered, the ones that carry passwords (6, the user's, and 12, the
// administrator's) hidden.
int mostrarVentana(int argc, char **argv, const std::string &nombre, const char *carpeta)
{
    QApplication app(argc, argv);
    QDialog d;
    d.setWindowTitle(QString::fromStdString(nombre) + QStringLiteral(" (sustituto de demostración)"));
    auto *lay = new QVBoxLayout(&d);
    lay->addWidget(new QLabel(QStringLiteral("El programa %1 se ha iniciado en la carpeta %2 con estos argumentos:")
                                  .arg(QString::fromStdString(nombre), QString::fromLocal8Bit(carpeta))));
    auto *texto = new QPlainTextEdit(&d);
    texto->setReadOnly(true);
    QStringList lineas;
    for (int i = 1; i < argc; ++i) {
        const bool clave = i == 6 || i == 12;
        lineas << QStringLiteral("%1: %2").arg(i).arg(clave ? QStringLiteral("********") : QString::fromLocal8Bit(argv[i]));
    }
    texto->setPlainText(lineas.join(QLatin1Char('\n')));
    lay->addWidget(texto);
    auto *botones = new QDialogButtonBox(QDialogButtonBox::Close, &d);
    QObject::connect(botones, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    lay->addWidget(botones);
    d.resize(520, 320);
    d.exec();
    return 0;
}
}

int main(int argc, char **argv)
{
    std::string nombre = argv[0];
    if (const auto barra = nombre.rfind('/'); barra != std::string::npos)
        nombre = nombre.substr(barra + 1);
    char carpeta[PATH_MAX] = {};
    if (!::getcwd(carpeta, sizeof carpeta))
        carpeta[0] = 0;
    const char *destino = std::getenv("CUBALIA_REGISTRO_ANEXOS");
    const std::string base = std::string(destino && *destino ? destino : carpeta) + "/" + nombre;

    std::string argumentos;
    for (int i = 1; i < argc; ++i)
        argumentos += std::string(argv[i]) + "\n";
    escribir(base + ".carpeta", std::string(carpeta) + "\n");
    escribir(base + ".argumentos", argumentos);

    if (const char *espera = std::getenv("CUBALIA_ANEXO_ESPERA"))
        ::sleep(unsigned(std::atoi(espera)));
    if (const char *ventana = std::getenv("CUBALIA_ANEXO_VENTANA"); ventana && std::string(ventana) == "1")
        return mostrarVentana(argc, argv, nombre, carpeta);
    return 0;
}
