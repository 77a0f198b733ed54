/*
 * Builds a help page from plain text added piece by piece. Headings and text are escaped, wrapped
 * as HTML paragraphs and passed to anadir, which keeps the growing page in m_html and shows it
 * again whole. The topic goes straight to the title panel, so it can be set before or after the
 * page is filled.
 */
#include "ui/common/FormAyudaRapida.h"
#include "ui/common/TextosDialogos.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>

TFormAyudaRapida::TFormAyudaRapida(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAyudaRapida"));
    setWindowTitle(TextosDialogos::kModuloCubalia);
    resize(640, 520);
    PanelTitulo = new QLabel(this);
    PanelTitulo->setObjectName(QStringLiteral("PanelTitulo"));
    PanelTitulo->setStyleSheet(QStringLiteral(
        "#PanelTitulo { background: #1f4e79; color: white; font-size: 15pt; font-weight: 600; padding: 10px 14px; }"));
    Pagina = new QTextBrowser(this);
    Pagina->setOpenExternalLinks(true);
    auto *cerrar = new QPushButton(TextosDialogos::kAceptar, this);
    cerrar->setDefault(true);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 8);
    l->addWidget(PanelTitulo);
    l->addWidget(Pagina, 1);
    l->addWidget(cerrar, 0, Qt::AlignRight);
}

void TFormAyudaRapida::setTema(const QString &tema) { PanelTitulo->setText(tema); }

void TFormAyudaRapida::AnadirTitulo(const QString &titulo)
{
    anadir(QStringLiteral("<p style=\"color:#0000ff; font-weight:bold; text-decoration:underline;\">%1</p>")
               .arg(TextosDialogos::SaltosVisibles(titulo).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
}

void TFormAyudaRapida::AnadirTexto(const QString &texto)
{
    // Escaping comes before the tags go in; the other way round the reader would see "<br>" as
    // text.
    QString html = TextosDialogos::SaltosVisibles(texto).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    // An address ends at a blank or at "<", so a "<br>" right after it stays outside the link.
    static const QRegularExpression enlace(QStringLiteral(R"((https?://[^\s<]+|www\.[^\s<]+))"));
    html.replace(enlace, QStringLiteral("<a href=\"\\1\">\\1</a>"));
    html.replace(QStringLiteral("href=\"www."), QStringLiteral("href=\"http://www."));
    anadir(QStringLiteral("<p style=\"color:#000000;\">%1</p>").arg(html));
}

void TFormAyudaRapida::anadir(const QString &html)
{
    m_html += html;
    Pagina->setHtml(m_html);
}
