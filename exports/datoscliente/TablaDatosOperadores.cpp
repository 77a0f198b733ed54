#include "exports/datoscliente/TablaDatosOperadores.h"

namespace TablaDatosOperadores {
namespace {
const QString kDecisor = QStringLiteral("  Perfil Persona que toma decisiones  ");
const QString kZona = QStringLiteral("  Perfil de Zona y Clientela  ");
const QString kAtiende = QStringLiteral("  Persona que atiende  ");
const QString kAfluencia = QStringLiteral("  Máxima Afluencia  ");
const QString kConsumidor = QStringLiteral("  Perfil del Consumidor  ");
const QString kGama = QStringLiteral("  Gama de Productos  ");
const QString kVisitas = QStringLiteral("  Frecuencia de Visitas  ");

QVector<OpcionCodigo> siNo() { return {{QStringLiteral("Si"), QStringLiteral("S")}, {QStringLiteral("No"), QStringLiteral("N")}}; }
QVector<OpcionCodigo> edad() { return {{QStringLiteral("Joven"), QStringLiteral("J")}, {QStringLiteral("Mayor"), QStringLiteral("M")}}; }
QVector<OpcionCodigo> sexo()
{
    return {{QStringLiteral("Hombre"), QStringLiteral("H")}, {QStringLiteral("Mujer"), QStringLiteral("M")}, {QStringLiteral("Ambos"), QStringLiteral("A")}};
}
QVector<OpcionCodigo> actitud()
{
    return {{QStringLiteral("Abierto a Acciones / Promociones"), QStringLiteral("A")}, {QStringLiteral("Reacio"), QStringLiteral("R")}};
}
QVector<OpcionCodigo> frecuencia()
{
    return {{QStringLiteral("Semanal"), QStringLiteral("S")}, {QStringLiteral("Dos semanas  "), QStringLiteral("2")},
            {QStringLiteral("Tres semanas"), QStringLiteral("3")}, {QStringLiteral("Mensual   "), QStringLiteral("M")},
            {QStringLiteral("Bimensual"), QStringLiteral("B")}};
}
}

const QVector<PreguntaHeineken> &Preguntas()
{
    static const QVector<PreguntaHeineken> t = {
        {QStringLiteral("CAMPO1"), kDecisor, QStringLiteral("Edad"), edad()},
        {QStringLiteral("CAMPO2"), kDecisor, QStringLiteral("Sexo"), sexo()},
        {QStringLiteral("CAMPO3"), kDecisor, QStringLiteral("Actitud"), actitud()},
        {QStringLiteral("CAMPO4"), kZona, QStringLiteral("Nivel socio-económico"),
         {{QStringLiteral("Alto"), QStringLiteral("A")}, {QStringLiteral("Medio"), QStringLiteral("M")}, {QStringLiteral("Bajo"), QStringLiteral("B")}}},
        {QStringLiteral("CAMPO5"), kZona, QStringLiteral("Situación establecimiento"),
         {{QStringLiteral("Céntrico"), QStringLiteral("C")}, {QStringLiteral("Periférico"), QStringLiteral("P")}, {QStringLiteral("Aislado"), QStringLiteral("A")}}},
        {QStringLiteral("CAMPO6"), kZona, QStringLiteral("Actividad Principal"),
         {{QStringLiteral("Turístico"), QStringLiteral("T")}, {QStringLiteral("Rústico"), QStringLiteral("R")},
          {QStringLiteral("Industrial"), QStringLiteral("I")}, {QStringLiteral("Ocio"), QStringLiteral("O")}}},
        {QStringLiteral("CAMPO7"), kZona, QStringLiteral("¿ Es de moda ?"), siNo()},
        {QStringLiteral("CAMPO8"), kZona, QStringLiteral("¿ Es de imagen ?"), siNo()},
        {QStringLiteral("CAMPO9"), kZona, QStringLiteral("Localización"),
         {{QStringLiteral("Local"), QStringLiteral("L")}, {QStringLiteral("Urbana"), QStringLiteral("U")}}},
        {QStringLiteral("CAMPO10"), kAtiende, QStringLiteral("¿ Toma decisiones?  "), siNo()},
        {QStringLiteral("CAMPO11"), kAtiende, QStringLiteral("Edad"), edad()},
        {QStringLiteral("CAMPO12"), kAtiende, QStringLiteral("Sexo"), sexo()},
        {QStringLiteral("CAMPO13"), kAtiende, QStringLiteral("Actitud"), actitud()},
        {QStringLiteral("CAMPO17"), kAfluencia, QString(),
         {{QStringLiteral("Entresemana"), QStringLiteral("E")}, {QStringLiteral("Fin de Semana"), QStringLiteral("F")},
          {QStringLiteral("Todos"), QStringLiteral("T")}}},
        {QStringLiteral("CAMPO26"), kConsumidor, QStringLiteral("Sexo mayoritario"),
         {{QStringLiteral("Hombres"), QStringLiteral("H")}, {QStringLiteral("Mujeres"), QStringLiteral("M")}, {QStringLiteral("Ambos"), QStringLiteral("A")}}},
        {QStringLiteral("CAMPO29"), kGama, QStringLiteral("¿ Cerveza en menú?  "), siNo()},
        {QStringLiteral("CAMPO30"), kGama, QStringLiteral("¿ Menú visible?"), siNo()},
        {QStringLiteral("CAMPO31"), kVisitas, QStringLiteral("Frecuencia: "), frecuencia()},
        {QStringLiteral("CAMPO32"), kVisitas, QStringLiteral("¿ Es Optima? "), siNo()},
        {QStringLiteral("CAMPO33"), kVisitas, QStringLiteral("¿Visita con pedido?"),
         {{QStringLiteral("Semanal"), QStringLiteral("S")}, {QStringLiteral("Cada cuatro semanas "), QStringLiteral("3")},
          {QStringLiteral("Cada dos semanas   "), QStringLiteral("2")}, {QStringLiteral("Mensual"), QStringLiteral("M")}}},
        {QStringLiteral("CAMPO34"), kVisitas, QStringLiteral("Frecuencia de Visita Optima"), frecuencia()},
    };
    return t;
}

const QVector<Casilla> &Casillas()
{
    static const QVector<Casilla> t = {
        {QStringLiteral("CAMPO18"), kAfluencia, QStringLiteral("Mañana")},
        {QStringLiteral("CAMPO19"), kAfluencia, QStringLiteral("Mediodía")},
        {QStringLiteral("CAMPO20"), kAfluencia, QStringLiteral("Tarde")},
        {QStringLiteral("CAMPO21"), kAfluencia, QStringLiteral("Cena")},
        {QStringLiteral("CAMPO22"), kAfluencia, QStringLiteral("Noche")},
        {QStringLiteral("CAMPO23"), kConsumidor, QStringLiteral("< 25 años ")},
        {QStringLiteral("CAMPO24"), kConsumidor, QStringLiteral("Entre 25 y 35")},
        {QStringLiteral("CAMPO25"), kConsumidor, QStringLiteral("> 35")},
    };
    return t;
}

int OpcionDeCodigo(const PreguntaHeineken &p, const QString &codigo)
{
    for (int i = 0; i < p.Opciones.size(); ++i)
        if (p.Opciones.at(i).Codigo == codigo)
            return i;
    return 0;
}

QString CodigoDeOpcion(const PreguntaHeineken &p, int marcada)
{
    if (marcada < 0 || marcada >= p.Opciones.size())
        return p.Opciones.last().Codigo;
    return p.Opciones.at(marcada).Codigo;
}
}
