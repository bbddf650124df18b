// 1,000 distinct real act codes priced by one ccam-k4 --codes run against
// 1,000 runs of ccam-k4 --code, one per code, with the same methods; both must
// print the same results. Counters: seconds of each, and the speed-up.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Compares pricing a list of codes in one ccam-k4 process with starting one process per code. The
// benchmark samples the codes from actes.tsv, writes them to a file in a temporary directory,
// feeds that file to the single run, then loops over the same codes one by one. The separate
// outputs are reshaped into the layout of the single run and compared byte for byte; any failed
// process or difference replaces the figures with an error. Both sides take their common options
// from communs and the same method list, which the comparison depends on.
extern char **environ;

namespace {

namespace fs = std::filesystem;

const fs::path build = CCAM_BENCH_BUILD_DIR;
const fs::path donnees = CCAM_BENCH_DATA_DIR;
const std::vector<std::string> methodes = {"GetLibelleCodeCCAM", "GetLPrixCodeCCAM", "GetCodeRegroupementActeCCAM",
                                           "GetLibelleLongCodeCCAM"};
constexpr std::size_t nombreCodes = 1000;

// 1,000 distinct codes spread over the whole classification.
std::vector<std::string> codesReels()
{
    std::ifstream f(donnees / "ccam" / "actes.tsv");
    // The set drops repeated codes and sorts them, so the same file gives the same sample.
    std::set<std::string> tous;
    std::string ligne;
    std::getline(f, ligne); // header
    while (std::getline(f, ligne))
        tous.insert(ligne.substr(0, ligne.find('\t')));
    std::vector<std::string> v(tous.begin(), tous.end()), choisis;
    // With 8,000 codes the step is 8 and indexes 0, 8, 16... 7,992 are taken. With fewer than
    // 1,000 the division gives 0, and the floor of 1 takes each code once instead of repeating the
    // first.
    const std::size_t pas = std::max<std::size_t>(1, v.size() / nombreCodes);
    for (std::size_t i = 0; i < v.size() && choisis.size() < nombreCodes; i += pas)
        choisis.push_back(v[i]);
    return choisis;
}

std::string lireFichier(const fs::path &p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

// Runs ccam-k4 with `args`, standard input from `entree` (or /dev/null) and
// standard output into `sortie`; false unless it exits with 0.
bool lance(const std::vector<std::string> &args, const fs::path &entree, const fs::path &sortie)
{
    std::vector<char *> argv;
    std::string programme = (build / "bin" / "ccam-k4").string();
    argv.push_back(programme.data());
    // posix_spawn wants writable char pointers. The vector is filled before its addresses are
    // taken and must outlive the spawn, since argv only borrows them.
    std::vector<std::string> copie = args;
    for (std::string &a : copie)
        argv.push_back(a.data());
    // The argument list must end with a null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, entree.empty() ? "/dev/null" : entree.c_str(), O_RDONLY, 0);
    // Truncates, so a shorter result leaves no tail from the previous run in the reused file.
    posix_spawn_file_actions_addopen(&actions, 1, sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int e = posix_spawn(&pid, programme.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int statut = 0;
    // Waits only if the spawn succeeded, and reads the exit code only after a normal exit, so
    // death by a signal also gives false.
    return e == 0 && waitpid(pid, &statut, 0) == pid && WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
}

std::vector<std::string> communs()
{
    return {"--ini", (build / "real" / "SESAM.ini").string(), "--date", "20250101", "--grille", "9"};
}

void BM_LotContreAppelsSeuls(benchmark::State &state)
{
    if (!fs::exists(build / "real" / "ccam.db") || !fs::exists(donnees / "ccam" / "actes.tsv")) {
        state.SkipWithError(("données CCAM réelles absentes (" + (donnees / "ccam").string() + ")").c_str());
        return;
    }
    const std::vector<std::string> codes = codesReels();
    // The process id keeps two benchmark runs on one machine out of each other's files.
    const fs::path dossier = fs::temp_directory_path() / ("bench_lot." + std::to_string(getpid()));
    fs::create_directories(dossier);
    {
        // The enclosing block closes the stream, so the codes are flushed to disk before the child
        // reads them.
        std::ofstream f(dossier / "codes.txt");
        for (const std::string &c : codes)
            f << c << '\n';
    }
    double lot = 0, seuls = 0;
    bool identiques = true;
    for (auto _ : state) {
        std::vector<std::string> args = communs();
        args.insert(args.end(), {"--codes", "-"});
        args.insert(args.end(), methodes.begin(), methodes.end());
        auto debut = std::chrono::steady_clock::now();
        const bool okLot = lance(args, dossier / "codes.txt", dossier / "lot.txt");
        lot += std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();

        std::string attendu;
        bool okSeuls = true;
        debut = std::chrono::steady_clock::now();
        for (const std::string &c : codes) {
            std::vector<std::string> a = communs();
            a.insert(a.end(), {"--code", c});
            a.insert(a.end(), methodes.begin(), methodes.end());
            const fs::path sortie = dossier / "seul.txt";
            // The call stands before the && so that the remaining codes still run, and are still
            // timed, after a failure.
            okSeuls = lance(a, {}, sortie) && okSeuls;
            std::string s = lireFichier(sortie);
            // Turns one result per line into one row per code: "a\nb\n" for code X becomes
            // "X\ta\tb\n". The last tab is overwritten by the newline; with empty output that is
            // the tab after the code, so back() has a character to replace.
            std::replace(s.begin(), s.end(), '\n', '\t');
            attendu += c + '\t' + s;
            attendu.back() = '\n';
        }
        seuls += std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        // The single run's file is read here, after both clocks have stopped.
        identiques = identiques && okLot && okSeuls && lireFichier(dossier / "lot.txt") == attendu;
    }
    fs::remove_all(dossier);
    if (!identiques) {
        state.SkipWithError("le lot et les appels seuls ne donnent pas les mêmes résultats");
        return;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["codes"] = static_cast<double>(codes.size());
    state.counters["lot_s"] = lot / n;
    state.counters["appels_seuls_s"] = seuls / n;
    state.counters["acceleration"] = lot > 0 ? seuls / lot : 0.0;
}

} // namespace

// One iteration already starts a process per code. Real time is needed because the work happens in
// child processes, outside this process's CPU time.
BENCHMARK(BM_LotContreAppelsSeuls)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
