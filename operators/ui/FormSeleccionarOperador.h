#pragma once
// "Seleccionar Operador": one panel per operator (picture and name) on two
// pages; a click on a panel opens that operator's export window on its
// registry row. Also the help documents, the additional customer data
// window and the operator's database installation.
#include <QDialog>
#include <QFrame>
#include <QMap>
#include <memory>

class QLabel;
class QPushButton;
class QTabWidget;
class TDatos;
class TDatosOperadores;

// The picture-and-name panel of one operator. Mouse click, Enter or Space
// select it.
class PanelOperador : public QFrame {
    Q_OBJECT
public:
    PanelOperador(int IdOperador, const QString &nombre, QWidget *padre = nullptr);
    int IdOperador() const { return m_id; }
    // Our own placeholder picture: the operator's initials on a colour of
    // its own.
    static QPixmap Imagen(int IdOperador, const QString &nombre, int lado);
signals:
    void seleccionado(int IdOperador);

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    int m_id;
};

class TFormSeleccionarOperador : public QDialog {
    Q_OBJECT
public:
    explicit TFormSeleccionarOperador(TDatos &datos, QWidget *padre = nullptr);
    ~TFormSeleccionarOperador() override;

    TDatosOperadores &Datos() { return *m_datos; }
    PanelOperador *Panel(int IdOperador) const { return m_paneles.value(IdOperador); }
    QTabWidget *Paginas() const { return m_paginas; }

    // The buttons' work, reachable from tests.
    void SeleccionarOperador(int IdOperador);
    void Ayuda();
    void DocumOperador();
    void DatosAdicionales();
    void InstalarOperador();

private:
    void mostrarActual();

    std::unique_ptr<TDatosOperadores> m_datos;
    QTabWidget *m_paginas = nullptr;
    QLabel *m_actual = nullptr;
    QPushButton *m_datosAdicionales = nullptr;
    QMap<int, PanelOperador *> m_paneles;
};

// Registers the window behind its tile and installs the desktop services
// the export frame uses (folder dialog, opening folders and documents).
void RegistrarFormSeleccionarOperador();
