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
    if (m_raison.isEmpty())
        m_raison = QStringLiteral("Réponse invalide du moteur CCAM à %1 : %2").arg(QLatin1String(m_entree), raison);
}

void Controle::texte(CCAM_STR h, QString &cible)
{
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

bool Controle::lit(const CCAM_ARRAY *a, uint32_t tailleAttendue, std::vector<std::vector<QString>> &lus)
{
    if (m_resultat < 0)
        return false;
    if (a == nullptr) {
        refuse(QStringLiteral("tableau d'enregistrements absent"));
        return false;
    }
    if (a->record_size != tailleAttendue) {
        refuse(QStringLiteral("enregistrements de %1 textes au lieu de %2")
                   .arg(ccam_record_fields(a->record_size))
                   .arg(ccam_record_fields(tailleAttendue)));
        return false;
    }
    const uint32_t n = static_cast<uint32_t>(m_resultat);
    if (n > a->count || (n > 0 && a->records == nullptr)) {
        refuse(QStringLiteral("%1 enregistrements annoncés pour %2 reçus").arg(n).arg(a->count));
        return false;
    }
    const uint32_t champs = ccam_record_fields(tailleAttendue);
    lus.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        const CCAM_STR *textes = ccam_array_fields(const_cast<CCAM_ARRAY *>(a), i);
        std::vector<QString> enr;
        for (uint32_t f = 0; f < champs; ++f) {
            if (textes[f] == nullptr) {
                refuse(QStringLiteral("texte absent dans l'enregistrement %1").arg(i));
                return false;
            }
            enr.push_back(QString::fromUtf8(textes[f], static_cast<qsizetype>(ccam_str_len(textes[f]))));
        }
        lus.push_back(std::move(enr));
    }
    return true;
}

int32_t Controle::fin()
{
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
