#include "statsumformula.h"

#include <QLocale>
#include <QtMath>

namespace
{

bool isCut(QChar c)
{
    switch (c.unicode()) {
    case '+':
    case '-':
    case '*':
    case '/':
    case '(':
    case ')':
    case ' ':
        return true;
    default:
        return false;
    }
}

// The pieces and the cuts between them, in order; each entry is one or the other.
QStringList tokens(const QString &formula)
{
    QStringList result;
    QString piece;
    for (const QChar c : formula) {
        if (!isCut(c)) {
            piece += c;
            continue;
        }
        if (!piece.isEmpty())
            result << piece;
        piece.clear();
        result << QString(c);
    }
    if (!piece.isEmpty())
        result << piece;
    return result;
}

bool isCutToken(const QString &token)
{
    return token.size() == 1 && isCut(token.at(0));
}

} // namespace

StatSumFormula::StatSumFormula(const QString &formula) : m_formula(formula)
{
    if (!isUsable())
        return;
    QString body;
    for (const QString &token : tokens(formula)) {
        if (isCutToken(token)) {
            body += token;
            continue;
        }
        bool number = false;
        const double value = QLocale::c().toDouble(token, &number);
        if (number && qIsFinite(value)) {
            body += QString::number(value, 'g', 17);
            continue;
        }
        int index = m_parameters.indexOf(token);
        if (index < 0) {
            index = m_parameters.size();
            m_parameters << token;
        }
        body += QLatin1Char('v') + QString::number(index);
    }
    QStringList names;
    for (int i = 0; i < m_parameters.size(); ++i)
        names << QLatin1Char('v') + QString::number(i);
    m_script = QLatin1String("(function(") + names.join(QLatin1Char(',')) + QLatin1String("){return (") + body +
               QLatin1String(");})");
}
