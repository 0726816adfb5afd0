/*
 * Holds the command line's help as fixed texts and hands them out: one for the whole program
 * through overview, and one per command through forCommand, which looks the name up in a small
 * table. What is returned points to static storage, so it needs no freeing and stays valid as long
 * as the program runs. Ranges and defaults are typed into the texts by hand, so a change to a
 * command's options has to be made here as well.
 */
#include "cli/usagetexts.h"

#include <cstring>

namespace mirevo {

namespace usagetexts {
namespace {
// Adjacent literals join into one string, so each line carries its own line break; without it the
// next line would run on from it. This text is not in kTexts and is reached through overview
// alone. The rule given for --bookmark is the one StoredBookmarks::named follows: an exact name
// wins over one that differs in case.
const char kOverview[] =
    "usage: mirevo [--continue FILE]\n"
    "       mirevo render [PATTERN] [--size WxH | --size N] [--format F] [--dpi N] -o FILE\n"
    "       mirevo render --batch FILE|- [--size ...] [--grayscale] [--raw] -o TEMPLATE\n"
    "       mirevo animate [PATTERN] [--size WxH | --size N] [--frames N] [--fps F]\n"
    "                      [--steps S] [--format F] -o FILE\n"
    "       mirevo code   [PATTERN] [--json | --link]\n"
    "       mirevo bookmarks [--json]\n"
    "       mirevo help [COMMAND]\n"
    "       mirevo --version\n"
    "\n"
    "With no command, mirevo starts the desktop application (--continue FILE: continue the\n"
    "pattern of a hand-off file). The commands need no display:\n"
    "  render     render a pattern into a PNG, JPEG, WebP or TIFF picture, or raw RGBA bytes\n"
    "  animate    write a pattern's settings animation as animated PNG or WebP, MP4 or WebM\n"
    "  code       print a pattern's magic code, or all its text forms as JSON\n"
    "  bookmarks  list the bookmark library: codes and names, or JSON\n"
    "  help       print the help of a command\n"
    "\n"
    "PATTERN:  --code MAGIC         a magic code (either case, dashes, leading spaces)\n"
    "          --code -             a magic code read from standard input\n"
    "          --bytes B0,...,B17   the eighteen setting bytes in index order\n"
    "          --random STATE       the defaults, the random source set to STATE, randomized once\n"
    "          --from-image FILE    the magic code a picture made by Mirevo carries\n"
    "          --bookmark NAME      the bookmark so named, else the one so named in any case\n"
    "                               (mirevo bookmarks lists them)\n"
    "          (none)               the stored current pattern, else the defaults\n"
    "          then --randomize STATE  randomizes that pattern once from STATE, keeping the\n"
    "          --lock NAME[,NAME...]   settings named (as code --json names them) or indexed\n"
    "\n"
    "Exit status: 0 success, 1 I/O failure, 2 usage error. XDG_CONFIG_HOME moves the store.\n";

// The PATTERN block stands word for word in kCode and kAnimate too, so a new way to give a pattern
// goes into all three and into the longer list in kOverview. The default of 80 steps and the
// limits 4..999 are repeated in kAnimate. Steps count from 0, so a loop of 80 has steps 0 to 79.
const char kRender[] =
    "usage: mirevo render [PATTERN] [OPTIONS] -o FILE\n"
    "       mirevo render --batch FILE|- [OPTIONS] -o TEMPLATE\n"
    "\n"
    "Renders the pattern exactly as the preview does and writes it: PNG, JPEG, WebP or TIFF by\n"
    "FILE's extension or --format, with the metadata of the application's save command and the\n"
    "pattern's magic code (code --from-image reads it back).\n"
    "\n"
    "PATTERN:  --code MAGIC | --code - | --bytes B0,...,B17 | --random STATE |\n"
    "          --from-image FILE | --bookmark NAME\n"
    "          (none: the stored current pattern, else the defaults)\n"
    "          then --randomize STATE [--lock NAME[,NAME...]]: randomized once, keeping\n"
    "          the settings named or indexed (0..17)\n"
    "Options:\n"
    "  -o, --output FILE    the file to write; - writes to standard output (PNG, or --raw)\n"
    "  --size N | WxH       the picture's size, sides 1..10000, 1..20000 for PNG (default: the\n"
    "                       export size);\n"
    "                       a side may be a print length at --dpi: 20cmx20cm, 8inx8in, 210mm\n"
    "  --format FORMAT      png, jpeg, webp or tiff (default: by FILE's extension; - gets png)\n"
    "  --quality N          0..100 for jpeg and webp (default 80)\n"
    "  --dpi N              the resolution the file states, 1..65535 (default 100)\n"
    "  --region X,Y,W,H     only this part of the --size picture, byte for byte as in the\n"
    "                       whole; W and H 1..10000, the whole up to 100000x100000\n"
    "  --grayscale          grey for this render only (the preference stays)\n"
    "  --raw                the bitmap's own premultiplied RGBA bytes, rows top to bottom\n"
    "  --batch FILE|-       one picture per line of FILE (- for standard input): a magic\n"
    "                       code or a byte list; blank lines and lines starting with # are\n"
    "                       skipped. -o is then a template with {n} (the line number),\n"
    "                       {stem} (the pattern's file-name stem) and {code} (its magic code)\n"
    "  --threads N          render on at most N threads (default: MIREVO_THREADS, else all)\n"
    "  --animation-step K   the picture at step K (0 first) of the settings animation, frame K\n"
    "                       of what animate writes\n"
    "  --animation-steps S  the length of that animation's loop (default 80; the step rule\n"
    "                       keeps it within 4..999 and K within the loop)\n"
    "  -q, --quiet          no progress and no notes on standard error\n"
    "  -h, --help           print this help\n"
    "\n"
    "Progress is shown on standard error for large pictures when it is a terminal. A setting\n"
    "byte beyond its range renders as defined, with a note on standard error. A batch goes on\n"
    "after a bad line, names it by its line number, and exits 1 when any line failed.\n";

// The two byte counts differ by the version: a record is 1 version byte and 18 setting bytes, 19
// in all, while bytes is the 18 alone. The names under settings are also what --lock takes, as
// kOverview says, so renaming a setting changes input as well as output.
const char kCode[] =
    "usage: mirevo code [PATTERN] [--json | --link]\n"
    "\n"
    "Prints the pattern's magic code, or with --json one JSON object: code (the magic code),\n"
    "record (the 19 record bytes, version first), bytes (the 18 setting bytes, as --bytes takes\n"
    "them), version (the record version), summary, stem (the file-name stem), description (the\n"
    "description lines) and settings (per setting: name, byte, value, text). --link prints the\n"
    "pattern's link: the link base preference (LinkBase, default https://mirevo.org/p/) with the\n"
    "magic code as its fragment, which the web app opens.\n"
    "\n"
    "PATTERN:  --code MAGIC | --code - | --bytes B0,...,B17 | --random STATE |\n"
    "          --from-image FILE | --bookmark NAME\n"
    "          (none: the stored current pattern, else the defaults)\n"
    "          then --randomize STATE [--lock NAME[,NAME...]]: randomized once, keeping\n"
    "          the settings named or indexed (0..17)\n"
    "Options:\n"
    "  --json               all text forms as one JSON object\n"
    "  --link               the pattern's link (base#code)\n"
    "  -q, --quiet          no notes on standard error\n"
    "  -h, --help           print this help\n";

// With the stated defaults a loop of 80 steps at 20 frames a second lasts 4 seconds. By the same
// text --frames 100 would write frames 0 to 99, of which 80 to 99 hold step 79. Print lengths are
// tied to 100 dpi, as no --dpi is listed here, so 8in is 800 pixels.
const char kAnimate[] =
    "usage: mirevo animate [PATTERN] [OPTIONS] -o FILE\n"
    "\n"
    "Writes the settings animation of the pattern, the loop the application's Animate plays:\n"
    "frame K is exactly the picture render --animation-step K makes. Animated PNG or WebP,\n"
    "MP4 or WebM video, by FILE's extension or --format, carrying the pattern's magic code.\n"
    "\n"
    "PATTERN:  --code MAGIC | --code - | --bytes B0,...,B17 | --random STATE |\n"
    "          --from-image FILE | --bookmark NAME\n"
    "          (none: the stored current pattern, else the defaults)\n"
    "          then --randomize STATE [--lock NAME[,NAME...]]: randomized once, keeping\n"
    "          the settings named or indexed (0..17)\n"
    "Options:\n"
    "  -o, --output FILE    the file to write (.png or .apng, .webp, .mp4, .webm)\n"
    "  --size N | WxH       the frames' size, sides 1..10000 (default: the export size);\n"
    "                       a side may be a print length at 100 dpi: 20cm, 8in, 210mm;\n"
    "                       MP4 needs even sides\n"
    "  --steps S            the loop's length in steps (default 80; the step rule keeps it\n"
    "                       within 4..999)\n"
    "  --frames N           write frames 0..N-1, 1..100000 (default: the whole loop); frames\n"
    "                       past the loop's end hold its last step\n"
    "  --fps F              frames a second, 0.1..240 (default 20)\n"
    "  --format FORMAT      apng, webp, mp4 or webm (default: by FILE's extension)\n"
    "  --quality N          0..100 for webp, mp4 and webm (webp: default 80, 100 lossless)\n"
    "  --grayscale          grey for this animation only (the preference stays)\n"
    "  --threads N          render on at most N threads (default: MIREVO_THREADS, else all)\n"
    "  -q, --quiet          no progress and no notes on standard error\n"
    "  -h, --help           print this help\n"
    "\n"
    "Frames render a few at a time and stream to the encoder in order. The file appears only\n"
    "when complete; a failure or Ctrl-C leaves whatever was at FILE as it was. Video has no\n"
    "transparency: its frames show the pattern over black. Progress is shown on standard error\n"
    "for large animations when it is a terminal.\n";

// The commands in parentheses are those of kTexts in the same order; one added to the table needs
// adding here and in kOverview.
const char kHelp[] =
    "usage: mirevo help [COMMAND]\n"
    "\n"
    "Prints the help of COMMAND (render, animate, code, bookmarks, help), or the overview.\n";

// Backslashes are doubled so that the reader sees them: a single one before t would print a real
// tab, and before xNN or uNNNN it would not compile, as N is no hex digit. The escaping described
// is what makes the cut advice work: the first real tab on a line is the separator, and a tab
// inside a name shows as a backslash and a t.
const char kBookmarks[] =
    "usage: mirevo bookmarks [--json]\n"
    "\n"
    "Lists the bookmark library as the application shows it, newest first: one line per\n"
    "bookmark, its magic code, a tab and its name. In either field a backslash is written \\\\ and a\n"
    "tab, line break or other control character as \\t, \\n, \\r, \\xNN or \\uNNNN, so a line\n"
    "is always one bookmark (cut -f2- gives the names). With --json one JSON array of objects:\n"
    "name, code and summary (as code --json gives it; null for a code that does not read).\n"
    "An empty library prints nothing, or [] with --json.\n"
    "\n"
    "The library is the file bookmarks.txt beside the store; before the application has made\n"
    "it, the bookmarks the store holds. Nothing is written. A library that cannot be read, or\n"
    "holds entries that do not read as bookmarks, is refused with status 1.\n"
    "Options:\n"
    "  --json               the bookmarks as one JSON array\n"
    "  -h, --help           print this help\n";

// Pairs a command's name with its help; both pointers refer to constants and own nothing. command
// must not be null, since forCommand compares a std::string with it.
struct Entry {
    const char* command;
    const char* text;
};
// Stands below the texts because it takes their addresses. Command names have to differ, as the
// search stops at the first match.
const Entry kTexts[] = {{"render", kRender},
                        {"animate", kAnimate},
                        {"code", kCode},
                        {"bookmarks", kBookmarks},
                        {"help", kHelp}};
}  // namespace

const char* overview() { return kOverview; }

// Matches the whole name, case included: "render" is found, while "Render", "rend" and an empty
// string are not.
std::optional<const char*> forCommand(const std::string& command) {
    // The comparison is std::string's, so it goes by characters and not by address.
    for (const Entry& e : kTexts)
        if (command == e.command) return e.text;
    // An unknown command prints nothing here; the empty result leaves the answer to the caller.
    return std::nullopt;
}
}  // namespace usagetexts

}  // namespace mirevo
