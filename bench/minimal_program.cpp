// The smallest C++ program: the yardstick of a command-line call's cost.
int main() {}
