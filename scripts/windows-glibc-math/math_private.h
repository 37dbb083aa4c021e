/* glibc's internal names its extended sine, cosine, tangent and arc sine and
   their kernels use, mapped onto mingw-w64's C library; the declarations are
   those of glibc's math_private_calls.h for long double and double. */
#ifndef AZTURN_GLIBC_MATH_PRIVATE_H
#define AZTURN_GLIBC_MATH_PRIVATE_H

#include <errno.h>
#include <float.h>
#include <math.h>
#include <stdint.h>

#include "math_ldbl.h"

#define __set_errno(value) (errno = (value))
#define __glibc_unlikely(condition) __builtin_expect((condition), 0)
#define __scalbn scalbn

/* glibc's <math.h> chooses a function by the type of its argument thus. */
#define __MATH_TG(arg, function, args) \
  _Generic((arg), float: function##f args, long double: function##l args, default: function args)

#include "math-narrow-eval.h"
#include "math-underflow.h"

extern int32_t __ieee754_rem_pio2l(long double, long double *);
extern long double __kernel_sinl(long double, long double, int);
extern long double __kernel_cosl(long double, long double);
extern long double __kernel_tanl(long double, long double, int);
extern int __kernel_rem_pio2(double *, double *, int, int, int, const int32_t *);
extern long double __ieee754_asinl(long double);
extern long double __ieee754_acosl(long double);
#endif
