// The program of the web page: no command line; the page has set up the files before it starts.
#include <new>

#include "platform/script/script_run.h"
#include "platform/web/web_front_end.h"

int main() try { return qg::run_web(); } catch (const std::bad_alloc&) {
  return qg::ExitOutOfMemory;
}
