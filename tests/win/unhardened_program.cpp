// A program linked without ASLR, high-entropy ASLR and DEP, for the test
// that the check of the programs' protections tells one.
int main() { return 0; }
