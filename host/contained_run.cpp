#include "host/host.h"

#include <csetjmp>
#include <cstdlib>

namespace {

// The innermost run's way back and the status it is given; each
// contain_run keeps the enclosing one's on its own frame.
std::jmp_buf* innermost = nullptr;
int left_status = -1;

// setjmp in a function of its own, whose locals are all set before it, so
// that nothing the long jump may leave stale is read after it.
int run_once(void (*run)(void*), void* context, std::jmp_buf& back) {
  if (setjmp(back) != 0) return left_status;
  run(context);
  return -1;
}

}  // namespace

int contain_run(void (*run)(void* context), void* context) {
  std::jmp_buf back;
  std::jmp_buf* const enclosing = innermost;
  innermost = &back;
  const int status = run_once(run, context, back);
  innermost = enclosing;
  return status;
}

void leave_contained_run(int status) {
  if (innermost == nullptr) std::abort();
  left_status = status;
  std::longjmp(*innermost, 1);
}
