#ifndef SIMILARITYMATCHER_H
#define SIMILARITYMATCHER_H

#include <QList>
#include <QString>

class TranslationCatalog;

// How alike two short interface texts are, from 0 to 1024: the pairs of neighbouring
// characters they share, over coarse character classes (case ignored, digits and some
// punctuation alike), less a penalty for a difference in length.
class SimilarityMatcher
{
public:
    explicit SimilarityMatcher(const QString &reference);
    ~SimilarityMatcher();
    SimilarityMatcher(const SimilarityMatcher &) = delete;
    SimilarityMatcher &operator=(const SimilarityMatcher &) = delete;

    int score(const QString &candidate) const;

private:
    struct CoOccurrenceSet *m_set;
    int m_length;
};

// The score of the text against a byte string, which ends at its first zero byte.
int similarityScore(const QString &text, const char *bytes);

struct TranslationCandidate {
    QString source;
    QString translation;
};

// The finished, translated messages of the catalogue whose source is most like the text (a
// score from 190), best first, at most maxCandidates; between equal scores the first met.
QList<TranslationCandidate> similarTranslationCandidates(const TranslationCatalog &catalogue, const char *text,
                                                         int maxCandidates);

#endif // SIMILARITYMATCHER_H
