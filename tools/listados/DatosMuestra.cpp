/*
 * Builds a small set of in-memory tables for a bonus listing: one fixed row each for company, user
 * and selection, then as many generated detail rows as requested. All variable figures come from
 * one generator with a fixed seed, so equal row counts give equal data. The draws share a single
 * sequence, and adding, removing or reordering one changes the values that follow it. At the end
 * the tables are registered by name and the detail table is made the master.
 */
#include "tools/listados/DatosMuestra.h"

#include <QDateTime>

namespace DatosMuestra {

// With filas at zero or below, the detail table stays empty but is still registered as master
// beside the others.
RegistroFuentes bonificaciones(int filas)
{
    RegistroFuentes r;
    auto empresa = std::make_shared<FuenteMemoria>(QStringList{QStringLiteral("IDEMPRESAS"), QStringLiteral("NOMBRE"), QStringLiteral("NIF"), QStringLiteral("LOGO")});
    empresa->agregarFila({1, QStringLiteral("Distribuciones Bebidas del Ebro, S.L."), QStringLiteral("B50123456"), QVariant()});
    auto usuarios = std::make_shared<FuenteMemoria>(QStringList{QStringLiteral("IDUSUARIOS"), QStringLiteral("NOMBRE")});
    usuarios->agregarFila({2, QStringLiteral("TESELA")});
    auto seleccion = std::make_shared<FuenteMemoria>(QStringList{
        QStringLiteral("TITULO"), QStringLiteral("USUARIO"), QStringLiteral("FECHADESDE"), QStringLiteral("FECHAHASTA"),
        QStringLiteral("CLIENTES"), QStringLiteral("ORDENADOPOR"), QStringLiteral("TIPOFACTURACION"), QStringLiteral("SITUACION")});
    // Values go in by position, so their order must follow the column list above.
    seleccion->agregarFila({QStringLiteral("Listado de Bonificaciones a Clientes"), QStringLiteral("TESELA"),
                            QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)),
                            QStringLiteral("Clientes: Todos"), QStringLiteral("Ordenado Por: Código"),
                            QStringLiteral("Tipo Facturación: Todos"), QStringLiteral("Situación: Todos")});

    static const char *const kNegocios[] = {"Bar", "Cafetería", "Restaurante", "Mesón", "Cervecería", "Hotel", "Pub", "Ultramarinos"};
    static const char *const kNombres[] = {"El Pilar", "La Plaza", "Los Arcos", "San Miguel", "La Estación", "El Puerto", "Goya", "La Ribera",
                                           "El Cierzo", "Las Fuentes", "Casa Pepe", "La Bodeguilla"};
    struct Articulo { const char *codigo, *nombre, *tipo; double litros; };
    static const Articulo kArticulos[] = {
        {"CB30", "Cerveza rubia barril 30 l", "B", 30}, {"CB50", "Cerveza rubia barril 50 l", "B", 50},
        {"CT20", "Cerveza tostada botellín 20 cl caja 24", "S", 4.8}, {"AG150", "Agua mineral 1,5 l pack 6", "N", 9},
        {"RC33", "Refresco cola lata 33 cl caja 24", "N", 7.92}, {"VT75", "Vino tinto crianza 75 cl caja 6", "S", 4.5},
        {"ZN1", "Zumo naranja 1 l caja 12", "N", 12}, {"TN33", "Tónica botellín 20 cl caja 24", "S", 4.8}};
    static const char *const kCalculos = "IPUL";

    auto lineas = std::make_shared<FuenteMemoria>(QStringList{
        QStringLiteral("IDCLIENTES"), QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("RAZONSOCIAL"), QStringLiteral("NIF"),
        QStringLiteral("CODIGOARTICULO"), QStringLiteral("NOMBREARTICULO"), QStringLiteral("TIPOARTICULO"),
        QStringLiteral("CAJAS_BONIFICADAS"), QStringLiteral("CANTIDAD1_BONIFICADA"), QStringLiteral("CANTIDAD2_BONIFICADA"),
        QStringLiteral("VOLUMEN"), QStringLiteral("TIPOCALCULOBONIFICACION"), QStringLiteral("VALOR_BONIFICACION"),
        QStringLiteral("IMPORTEBONIFICACION"), QStringLiteral("PORC_PART_FAB_BONIF"), QStringLiteral("PORC_PART_DIS_BONIF")});
    quint32 semilla = 12345;
    // Returns a value from 0 to n - 1. The unsigned product wraps at 32 bits by design, and the
    // high half is used because the low bits of such a generator repeat quickly. From the seed
    // 12345 the first state is 3554416254; shifted it gives 54236, and modulo 11 that is 6.
    auto azar = [&semilla](int n) {
        semilla = semilla * 1103515245u + 12345u;
        return int((semilla >> 16) % quint32(n));
    };
    int cliente = 0, restantes = 0;
    for (int i = 0; i < filas; ++i) {
        // Starting from zero, the first pass opens customer 1. Each customer gets 4 to 14
        // consecutive rows (the first draw of 6 gives 10), though filas may cut the last one
        // short.
        if (restantes == 0) {
            ++cliente;
            restantes = 4 + azar(11);
        }
        --restantes;
        const Articulo &a = kArticulos[azar(8)];
        const double cajas = 5 + azar(120);
        const char calculo = kCalculos[azar(4)];
        const double valor = calculo == 'I' ? 1.5 + azar(4) * 0.25 : 0.5 + azar(10) * 0.1;
        const double importe = calculo == 'I' ? cajas * valor : cajas * a.litros * valor / 10;
        // One outcome in three gives the maker the whole cost; otherwise its share is 50 to 100 in
        // steps of 10. The distributor's column takes the rest, so both add up to 100.
        const int fabricante = azar(3) == 0 ? 100 : 50 + azar(6) * 10;
        // Derived from the customer number and not drawn, so the name is the same on all rows of a
        // customer. Customer 1 takes entries 1 and 7: "Cafetería La Ribera".
        const QString negocio = QStringLiteral("%1 %2").arg(QString::fromUtf8(kNegocios[cliente % 8]), QString::fromUtf8(kNombres[(cliente * 7) % 12]));
        lineas->agregarFila({cliente, QStringLiteral("%1").arg(cliente, 5, 10, QLatin1Char('0')), negocio,
                             negocio.toUpper() + QStringLiteral(", S.L."), QStringLiteral("B%1").arg(50000000 + cliente * 37),
                             QString::fromLatin1(a.codigo), QString::fromUtf8(a.nombre), QString::fromLatin1(a.tipo),
                             cajas, cajas * 24, 0.0, cajas * a.litros, QString(QLatin1Char(calculo)), valor,
                             double(qRound64(importe * 100)) / 100, double(fabricante), double(100 - fabricante)});
    }
    r.registrar(QStringLiteral("tEmpresas"), empresa);
    r.registrar(QStringLiteral("qUsuarios"), usuarios);
    r.registrar(QStringLiteral("RxDatosSeleccion"), seleccion);
    r.registrar(QStringLiteral("qClientesBonificacionesListado"), lineas);
    r.setMaestro(QStringLiteral("qClientesBonificacionesListado"));
    return r;
}
}
