// A C++ program that does nothing, built and linked as matrix_report is: what
// the process start-up and the C++ run-time library cost by themselves, the
// measure that the memory tests hold the program against.
int main() {}
