/* glibc's __name_finite aliases serve only its own old programs: none here.
   The public names come from the wrappers (math/w_*_template.c). */
#ifndef AZTURN_GLIBC_LIBM_ALIAS_FINITE_H
#define AZTURN_GLIBC_LIBM_ALIAS_FINITE_H
#define libm_alias_finite(from, to)
#endif
