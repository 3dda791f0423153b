// objc_msgSend for x86-64 (System V). The fast path probes the receiver's method
// cache using only r10 and r11 and jumps to the IMP, leaving every argument register
// and the stack as the caller set them. Anything else (a miss, a nil receiver while
// tracing, tracing itself) goes through objc_msg_lookup_slow.

#include "dispatch_layout.h"

    .text
    .hidden objc_trace_active
    .hidden objc_msg_lookup_slow

// receiver and selector are the registers the caller put them in; returns_in_memory
// is 1 when a hidden result pointer comes first (rdi), which moves them along by one.
.macro MESSAGE_SEND name, receiver, selector, returns_in_memory
    .globl \name
    .type \name, @function
    .p2align 4
\name:
    .cfi_startproc
    cmpb $0, objc_trace_active(%rip)
    jne 3f
    test \receiver, \receiver
    jz 4f
    mov (\receiver), %r10                       // isa
    mov CLASS_CACHE_OFFSET(%r10), %r10          // its method cache
    mov \selector, %r11
    shr $SELECTOR_HASH_SHIFT, %r11
    and CACHE_MASK_OFFSET(%r10), %r11
    shl $CACHE_ENTRY_SHIFT, %r11
    add CACHE_ENTRIES_OFFSET(%r10), %r11        // the selector's home slot
1:  mov (%r11), %r10
    cmp %r10, \selector
    je 2f
    add $(1 << CACHE_ENTRY_SHIFT), %r11
    test %r10, %r10
    jnz 1b
    jmp 3f                                      // an empty slot: not cached
2:  mov CACHE_IMP_OFFSET(%r11), %r11
    test %r11, %r11                             // still being filled in
    jz 3f
    jmp *%r11

3:  // Slow path: keep every register a method may take arguments in.
    push %rbp
    .cfi_adjust_cfa_offset 8
    .cfi_offset %rbp, -16
    mov %rsp, %rbp
    .cfi_def_cfa_register %rbp
    sub $192, %rsp                              // keeps rsp 16-byte aligned for the call
    movdqa %xmm0, 0(%rsp)
    movdqa %xmm1, 16(%rsp)
    movdqa %xmm2, 32(%rsp)
    movdqa %xmm3, 48(%rsp)
    movdqa %xmm4, 64(%rsp)
    movdqa %xmm5, 80(%rsp)
    movdqa %xmm6, 96(%rsp)
    movdqa %xmm7, 112(%rsp)
    mov %rdi, 128(%rsp)
    mov %rsi, 136(%rsp)
    mov %rdx, 144(%rsp)
    mov %rcx, 152(%rsp)
    mov %r8, 160(%rsp)
    mov %r9, 168(%rsp)
    mov %rax, 176(%rsp)                         // vector-register count of a variadic call
.if \returns_in_memory
    mov %rsi, %rdi
    mov %rdx, %rsi
.endif
    call objc_msg_lookup_slow
    mov %rax, %r11
    movdqa 0(%rsp), %xmm0
    movdqa 16(%rsp), %xmm1
    movdqa 32(%rsp), %xmm2
    movdqa 48(%rsp), %xmm3
    movdqa 64(%rsp), %xmm4
    movdqa 80(%rsp), %xmm5
    movdqa 96(%rsp), %xmm6
    movdqa 112(%rsp), %xmm7
    mov 128(%rsp), %rdi
    mov 136(%rsp), %rsi
    mov 144(%rsp), %rdx
    mov 152(%rsp), %rcx
    mov 160(%rsp), %r8
    mov 168(%rsp), %r9
    mov 176(%rsp), %rax
    leave
    .cfi_def_cfa %rsp, 8
    .cfi_restore %rbp
    test %r11, %r11
    jz 4f
    jmp *%r11

4:  // Nil receiver.
.if \returns_in_memory
    mov %rdi, %rax                              // the result memory, untouched
.else
    xor %eax, %eax
    xor %edx, %edx
    pxor %xmm0, %xmm0
    pxor %xmm1, %xmm1
.endif
    ret
    .cfi_endproc
    .size \name, . - \name
.endm

    MESSAGE_SEND objc_msgSend, %rdi, %rsi, 0
    MESSAGE_SEND objc_msgSend_stret, %rsi, %rdx, 1

    .section .note.GNU-stack,"",%progbits
