#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// The command line of ccam-k4.
struct Options {
    bool aide = false;
    bool dump = false;
    // Properties to set, by name, in the order given.
    std::vector<std::pair<QString, QString>> proprietes;
    QStringList methodes;
    // Batch work: the file of act codes, one a line ("-": standard input);
    // empty for a single run.
    QString fichierCodes;
};

// Reads the arguments (program name excluded); nothing when they are wrong,
// with the reason in `erreur`.
std::optional<Options> litOptions(const QStringList &arguments, QString &erreur);

QString usage();
