#pragma once
// Pieces the promotion windows share: the six totals, the navigator row,
// the lookups of the area, dates, and the yes/no/cancel sort question.
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class EnlaceCampos;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QWidget;
class TnxDBEditLookup;
class TnxDBGrid;

// "Total Ventas" ... "Total Art. Regalados", shown from the bound dataset.
QGroupBox *GrupoTotales(const QString &titulo, EnlaceCampos &enlace, QWidget *padre);
// One button per action, each run through Proteger.
QHBoxLayout *BarraNavegador(QWidget *padre, const QList<QPair<QString, std::function<void()>>> &botones);
QDateEdit *CampoFecha(QWidget *padre);
// "Desde" ... "Hasta": the promotion's dates bound to the record.
QHBoxLayout *FilaFechasPromocion(EnlaceCampos &enlace, QWidget *padre);
// "% Participa Fabricante", "% Participa Distribuidor" and the help button
// that explains them (under the window's title).
QHBoxLayout *FilaParticipacion(EnlaceCampos &enlace, QWidget *padre, const QString &titulo);

enum class LookupPromociones { Campanias, Articulos, GruposPromocion, Tarifas, Familias, Fabricantes, Gamas, Marcas, Calendarios };
void ConfigurarLookupPromociones(TnxDBEditLookup &e, LookupPromociones l);

// A click on a column title: asks whether to sort ascending; 1 ascending,
// 0 descending, -1 cancelled.
int PreguntarOrden(QWidget *padre, const QString &etiqueta);
// The field and label of a grid's column.
QPair<QString, QString> ColumnaRejillaEn(TnxDBGrid *g, int seccion);
