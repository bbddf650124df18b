/*
 * Checks what one engine call left behind and turns an unreadable answer into a single reserved
 * result. Each adapter's copy-back step hands its output to a Controle, which copies it or records
 * a refusal. fin() must come last: it empties the registered outputs and publishes the reason,
 * which is kept per thread and survives later successful calls.
 */
#include "Frontiere.h"

#include <cstring>

namespace ccam_K4 {
namespace detail {
namespace {

QString &derniereRaison()
{
    static thread_local QString raison;
    return raison;
}

} // namespace

void Controle::refuse(const QString &raison)
{
    // The first refusal wins, so a later output cannot mask the initial cause.
    if (m_raison.isEmpty())
        m_raison = QStringLiteral("Réponse invalide du moteur CCAM à %1 : %2").arg(QLatin1String(m_entree), raison);
}

void Controle::texte(CCAM_STR h, QString &cible)
{
    // Registered before any check, so fin() also empties this text when a later argument is
    // refused.
    m_effacer.push_back([&cible] { cible.clear(); });
    if (h != nullptr)
        cible = QString::fromUtf8(h, static_cast<qsizetype>(ccam_str_len(h)));
    else if (m_resultat >= 0)
        refuse(QStringLiteral("texte de sortie absent"));
}

void Controle::entree(const std::vector<char> &tampon, QString &cible)
{
    const void *nul = std::memchr(tampon.data(), '\0', tampon.size());
    if (nul == nullptr) {
        refuse(QStringLiteral("texte d'entrée dont le NUL final a été écrasé"));
        return;
    }
    cible = QString::fromUtf8(tampon.data(), static_cast<const char *>(nul) - tampon.data());
}

uint32_t Controle::verifie(const CCAM_ARRAY *a, uint32_t tailleAttendue)
{
    if (m_resultat < 0)
        return 0;
    if (a == nullptr) {
        refuse(QStringLiteral("tableau d'enregistrements absent"));
        return 0;
    }
    if (a->record_size != tailleAttendue) {
        refuse(QStringLiteral("enregistrements de %1 textes au lieu de %2")
                   .arg(ccam_record_fields(a->record_size))
                   .arg(ccam_record_fields(tailleAttendue)));
        return 0;
    }
    const uint32_t n = static_cast<uint32_t>(m_resultat);
    // Result 3 with count 2 is refused; result 1 with count 2 passes, and only record 0 is
    // examined.
    if (n > a->count || (n > 0 && a->records == nullptr)) {
        refuse(QStringLiteral("%1 enregistrements annoncés pour %2 reçus").arg(n).arg(a->count));
        return 0;
    }
    const uint32_t champs = ccam_record_fields(tailleAttendue);
    for (uint32_t i = 0; i < n; ++i) {
        const CCAM_STR *textes = ccam_array_fields(const_cast<CCAM_ARRAY *>(a), i);
        for (uint32_t f = 0; f < champs; ++f)
            if (textes[f] == nullptr) {
                refuse(QStringLiteral("texte absent dans l'enregistrement %1").arg(i));
                return 0;
            }
    }
    return n;
}

int32_t Controle::fin()
{
    // An engine that itself returns the reserved -32000 gets a reason too, so its outputs are
    // emptied like any refused answer.
    if (m_raison.isEmpty() && m_resultat == CCAM_K4_RESULT_INVALID_ANSWER)
        refuse(QStringLiteral("résultat réservé %1").arg(m_resultat));
    if (m_raison.isEmpty())
        return m_resultat;
    for (auto &effacer : m_effacer)
        effacer();
    derniereRaison() = m_raison;
    return CCAM_K4_RESULT_INVALID_ANSWER;
}

} // namespace detail

QString DerniereReponseInvalide() { return detail::derniereRaison(); }

} // namespace ccam_K4
