/* What glibc's build puts ahead of math/w_*_template.c to make the long
   double wrappers (its math-type-macros-ldouble.h, without the SVID
   compatibility it leaves out of new programs). */
#ifndef AZTURN_GLIBC_MATH_TYPE_MACROS_LDOUBLE_H
#define AZTURN_GLIBC_MATH_TYPE_MACROS_LDOUBLE_H
#define FLOAT long double
#define M_SUF(name) name##l
#define M_LIT(constant) constant##L
#define M_DECL_FUNC(name) M_SUF(name)
#define M_FABS fabsl
#include "libm-alias-ldouble.h"
#define declare_mgen_alias(from, to) libm_alias_ldouble(from, to)
#define __USE_WRAPPER_TEMPLATE 1
#endif
