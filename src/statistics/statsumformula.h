#ifndef STATSUMFORMULA_H
#define STATSUMFORMULA_H

#include <QString>
#include <QStringList>

// What a counter line's "sum_formula" adds up. The text is cut at "+", "-", "*", "/", "(",
// ")" and blanks; a piece that reads as a number is a constant, every other piece names a
// column, read per record. The formula runs as one function of those columns, written only
// of the cuts, the constants and the parameters v0, v1...: whatever a collection file holds,
// nothing but this arithmetic runs. Longer formulas than maxLength run nothing.
class StatSumFormula
{
public:
    static constexpr int maxLength = 1000;

    explicit StatSumFormula(const QString &formula = QString());

    bool isEmpty() const { return m_formula.isEmpty(); }
    // Within the length bound: a formula that can run.
    bool isUsable() const { return !m_formula.isEmpty() && m_formula.size() <= maxLength; }
    // The columns the function takes, each once, in order of first appearance.
    const QStringList &parameters() const { return m_parameters; }
    // "(function(v0,v1){return (v0*2+v1);})"; empty when the formula is not usable.
    const QString &script() const { return m_script; }

private:
    QString m_formula;
    QStringList m_parameters;
    QString m_script;
};

#endif // STATSUMFORMULA_H
