// Stand-in for a sibling program of the module (InformesAnexos, ModuloRVK,
// Tesela8_IMPRESION): it writes down the arguments it was started with, one
// per line, in "<name>.argumentos", and its working folder in
// "<name>.carpeta", in the folder named by CUBALIA_REGISTRO_ANEXOS (else in
// its working folder). With CUBALIA_ANEXO_ESPERA=N it then stays open N
// seconds, as a listing the user is looking at.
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
    return 0;
}
