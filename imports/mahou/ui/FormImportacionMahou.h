#pragma once
// "  Importación Mahou": the folder of the maker's files, the warehouse and
// the series of the purchase notes, the preview of both files and
// "Confirmar" (imports/mahou/DatosImportacion.h does the work).
#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDatos;
class TDatosImportacion;
class TnxDBEditLookup;
class TnxDBGrid;

class TFormImportacionMahou : public QDialog {
    Q_OBJECT
public:
    explicit TFormImportacionMahou(TDatos &datos, QWidget *padre = nullptr);
    ~TFormImportacionMahou() override;

    TDatosImportacion &DatosImportacion() { return *m_datos; }
    // The buttons' work, reachable from tests.
    bool Previsualizar();
    bool Confirmar();

    QLineEdit *edRuta = nullptr;
    TnxDBEditLookup *edAlmacen = nullptr, *edSerie = nullptr;
    TnxDBGrid *grCabeceras = nullptr, *grLineas = nullptr;
    QPushButton *btRuta = nullptr, *btPrevisualizar = nullptr, *btConfirmar = nullptr, *btCerrar = nullptr;
    // The preview's warnings, shown under the grids only when there are any.
    QLabel *lbAdvertencias = nullptr;
    QPlainTextEdit *txAdvertencias = nullptr;

    // The folder the import starts at: the last one previewed, while it
    // exists, else the program's folder.
    static QString CarpetaInicial();
    static inline const QString kFicheroIni = QStringLiteral("ImportacionMahou.ini");
    static inline const QString kClaveUltimaRuta = QStringLiteral("Carpeta/UltimaRuta");

private:
    void mostrarAdvertencias();
    std::unique_ptr<TDatosImportacion> m_datos;
};

// The tile "Importación Albaranes Mahou".
void RegistrarFormImportacionMahou();
