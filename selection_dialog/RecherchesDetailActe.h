#pragma once

// Lookups of the act detail panel. Each returns "" after a failure: the note
// and type lookups after the engine's error box; the price and grouping
// lookups silently, switching gPrixDisponibles off when the engine offers no
// prices.

#include <QString>

#include <cstdint>

QString NoteActe(const QString &code);
QString NoteNoeud(int32_t noeud);
QString LibelleTypeActe(const QString &code);

// "<price> € Au DD/MM/YYYY", the price as "####0.00" in the user's settings.
QString LibellePrixActe(const QString &code, const QString &date);
QString CodeRegroupementActe(const QString &code, const QString &date);

// "YYYYMMDD" -> "DD/MM/YYYY"; missing pieces are empty.
QString FormatDateJJMMAAAA(const QString &date);
