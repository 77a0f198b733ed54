#pragma once
// A page of quick help: the topic in the title panel, then the page line by
// line, headings in blue, bold and underlined, text in black. Web addresses
// in the text open in the default browser.
#include <QDialog>

class QLabel;
class QTextBrowser;

class TFormAyudaRapida : public QDialog {
    Q_OBJECT
public:
    explicit TFormAyudaRapida(QWidget *parent = nullptr);

    void setTema(const QString &tema);
    void AnadirTitulo(const QString &titulo);
    void AnadirTexto(const QString &texto);

    QLabel *PanelTitulo;
    QTextBrowser *Pagina;

private:
    void anadir(const QString &html);
    QString m_html;
};
