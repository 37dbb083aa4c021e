/* glibc gives each extended function, defined as __namel, its public name
   namel; so does this. */
#ifndef AZTURN_GLIBC_LIBM_ALIAS_LDOUBLE_H
#define AZTURN_GLIBC_LIBM_ALIAS_LDOUBLE_H
#define libm_alias_ldouble(from, to) \
  extern __typeof(from##l) to##l __attribute__((alias(#from "l")));
#endif
