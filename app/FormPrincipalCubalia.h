#pragma once
// The main window: a side menu with the six groups of the tile board, the
// day and the clock; the board itself; the installer button; "Utilidades".
// It runs the start-up as the host asked for it on the command line.
#include "app/ArranqueCubalia.h"
#include <QList>
#include <QMainWindow>
#include <functional>

class QLabel;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTimer;
class QAction;
class BotonTile;
class TDatos;
struct Tile;

class QIcon;

// The picture of a tile, by its name in the icon theme.
QIcon IconoTile(const QString &nombre);

class TFormPrincipalCubalia : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormPrincipalCubalia(TDatos &datos, QWidget *parent = nullptr);
    ~TFormPrincipalCubalia() override;

    // The window's creation as the host started the module. False when the
    // module must end at once.
    bool Iniciar(const QStringList &argumentos);
    // Shows tile group 0..5; any other index changes nothing.
    void CambioVisorMenu(int indice);
    int grupoVisible() const;
    // The listing dispatcher (6, 7, 8).
    void EjecutarInformesAnexos(int NumeroListado);

    Arranque &arranque() { return m_arranque; }
    QList<BotonTile *> tilesDelGrupo(int grupo) const;
    QList<QPushButton *> entradasMenu() const { return m_entradas; }

    // Run after the deferred start-up step (the direct jump included).
    std::function<void()> trasPasoDiferido;

    // What the status bar says of the session's connection: connecting,
    // connected (the login really in use, the company, the database) or
    // not connected.
    QString textoEstadoConexion() const;
    // The small window that says the module is connecting while the main
    // window is not yet on screen (the first connection of the start-up).
    QWidget *AvisoConectando = nullptr;

    QLabel *LabelDia;
    QLabel *LabelReloj;
    QLabel *TituloGrupo;
    QStackedWidget *Visor;
    QSplitter *Divisor;
    QPushButton *BotonInstalacion;
    QPushButton *BotonSalir;
    QPushButton *BotonPanel;
    QAction *AccionFormularios;

public slots:
    // Handler of the private start-up message, once, after the first paint.
    void PasoDiferido();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    QWidget *crearPanelLateral();
    QWidget *crearTablero();
    void pulsarTile(const Tile &t);
    void pulsarInstalacion();
    void actualizarReloj();
    void alCambiarConexion(int estado);

    TDatos &m_datos;
    Arranque m_arranque;
    QList<QPushButton *> m_entradas;
    QList<QList<BotonTile *>> m_tiles;
    QTimer *m_reloj = nullptr;
    bool m_mostrada = false;
    bool m_diferidoHecho = false;
    int m_estadoConexion = -1;
};
