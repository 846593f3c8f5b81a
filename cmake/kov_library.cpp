// The shared library is made of its areas; this file only gives it a translation unit of its own.
