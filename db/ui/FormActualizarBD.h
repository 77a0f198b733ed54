#pragma once
// "Actualización de la Base de Datos": the administrator runs the update
// scripts of the installer's folder on the database (InstaladorScripts),
// with its own connection, a progress bar per file and an error file
// offered at the end.
#include <QDialog>
#include <QUrl>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class InstaladorScripts;

class TFormActualizarBD : public QDialog {
    Q_OBJECT
public:
    explicit TFormActualizarBD(QWidget *padre = nullptr);
    ~TFormActualizarBD() override;

    // The database the scripts run on, and the administrator's password.
    QString BaseDeDatos;
    QString ClaveAdministrador;
    // Where the scripts are read (InstaladorScripts::CarpetaScripts()) and
    // where the error file is written (the program's folder).
    QString CarpetaScripts;
    QString CarpetaIncidencias;

    // "Iniciar actualización".
    void Iniciar();
    // The error file of the last run ("" when there were no errors).
    QString FicheroIncidencias() const { return m_ficheroIncidencias; }

    // Opens a web page or a file with the desktop's program (tests replace it).
    static std::function<bool(const QUrl &)> &AbrirUrl();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void done(int r) override;

private:
    void ejecutar();
    void terminar();
    void parpadear(bool si);

    QLabel *m_aviso;
    QLabel *m_estado;
    QLabel *m_fichero;
    QProgressBar *m_barra;
    QPushButton *m_iniciar;
    QPushButton *m_salir;
    QTimer *m_parpadeo;
    std::unique_ptr<InstaladorScripts> m_instalador;
    QString m_ficheroIncidencias;
};

// Opens the window modally on the session's database (as the administrator,
// with the connected user's password) and destroys it when it closes.
void AbrirActualizarBD(QWidget *padre);
// Makes the window reachable from TDatos::ActualizarBD (the main window's
// "Instalación / Actualización SQL" button); the program calls it once.
void RegistrarFormActualizarBD();
