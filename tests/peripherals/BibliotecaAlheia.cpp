// A shared library that is not the PLC tag library: it loads, but exports none of its operations.
extern "C" __attribute__((visibility("default"))) int VersaoBibliotecaAlheia()
{
    return 1;
}
