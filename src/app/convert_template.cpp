/*
 * Converts a picture file into a template file from the command line. parse_template_args gathers
 * --invert and --threshold into ConvertOptions and takes exactly two names. convert opens and
 * reads the picture through a fresh Machine's DOS file calls, decodes it and converts it with
 * those options. run_template_command then writes the image over the output file. Bad arguments
 * exit with ExitBadCommandLine; an unreadable picture or a failed write exits with 1.
 */
#include "app/convert_template.h"

#include <cerrno>
#include <charconv>
#include <cstring>

#include "files/template_file.h"
#include "platform/dos_files.h"
#include "platform/host_files.h"
#include "platform/machine.h"
#include "platform/script/script_run.h"

namespace qg {
namespace {

constexpr int ExitConverted = 0;
constexpr int ExitUnreadable = 1;
constexpr int MaxThreshold = 255;

struct TemplateArgs {
  std::string picture;
  std::string output;
  ConvertOptions options;
};

bool parse_threshold(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  // The whole text must be digits: "128" passes, while "128 ", "+128" and "300" fail.
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= 0 && out <= MaxThreshold;
}

// False with `error` set to one line when the arguments are not a conversion.
bool parse_template_args(const std::vector<std::string>& args, TemplateArgs& out,
                         std::string& error) {
  std::vector<std::string> names;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--invert") {
      out.options.invert = true;
    } else if (a == "--threshold") {
      // A missing value and a bad value get the same message. The value may start with '-', and a
      // repeated --threshold replaces the earlier one.
      if (i + 1 >= args.size() || !parse_threshold(args[i + 1], out.options.threshold)) {
        error = "template: --threshold needs a number from 0 to 255";
        return false;
      }
      ++i;
    } else if (a.size() > 1 && a[0] == '-') {
      error = "template: unknown option " + a;
      return false;
    } else {
      names.push_back(a);
    }
  }
  if (names.size() != 2) {
    error = "template: expected PICTURE OUTPUT.TMP";
    return false;
  }
  out.picture = names[0];
  out.output = names[1];
  return true;
}

// The picture read through the machine's DOS file services, as the file menu reads it.
bool convert(const TemplateArgs& args, TemplateImage& out) {
  Machine machine;
  const int handle = dos_open_read(machine, args.picture.c_str());
  if (handle < 0) return false;
  std::vector<uint8_t> bytes;
  const bool read = read_whole_file(machine, handle, bytes);
  // The handle is closed whether or not the read succeeded, and before any decoding.
  dos_close(machine, handle);
  Picture picture;
  // A failed read and undecodable bytes both return false, and both are reported as the same FILE
  // READ ERROR.
  if (!read || !decode_picture(bytes.data(), bytes.size(), picture)) return false;
  out = picture_to_template(picture, args.options);
  return true;
}

}  // namespace

int run_template_command(const std::vector<std::string>& args) {
  TemplateArgs parsed;
  std::string error;
  if (!parse_template_args(args, parsed, error)) {
    report_line(error);
    return ExitBadCommandLine;
  }
  TemplateImage image;
  if (!convert(parsed, image)) {
    report_line("FILE READ ERROR");
    return ExitUnreadable;
  }
  if (host_replace_with(parsed.output.c_str(), image.data(), image.size()) != 0) {
    // errno is read while the message is built, before report_line runs.
    report_line(parsed.output + ": " + std::strerror(errno));
    return ExitUnreadable;
  }
  return ExitConverted;
}

std::string template_help_text() {
  return "\n"
         "       quillograph template PICTURE OUTPUT.TMP [--invert] [--threshold N]\n"
         "Converts a PNG, JPEG, BMP or GIF picture into a template file, fitted to the screen\n"
         "with its proportions kept, dark parts as ink (dithered).\n"
         "  --invert           light parts become ink instead\n"
         "  --threshold N      no dithering: ink where the grey (0 to 255) is below N\n"
         "Exit status: 0 when written; 1 when the picture cannot be read or the file written;\n"
         "2 for bad arguments.\n";
}

}  // namespace qg
