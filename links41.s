	.file	"minimizer_topology_links.cpp"
	.text
	.section	.text.unlikely,"ax",@progbits
	.align 2
	.type	_ZN6Engine20LargeBufferAllocatorIN3Qor11DecalSystem15TriangleCornersEE8allocateEm.part.0, @function
_ZN6Engine20LargeBufferAllocatorIN3Qor11DecalSystem15TriangleCornersEE8allocateEm.part.0:
.LFB5503:
	.cfi_startproc
	pushq	%rax
	.cfi_def_cfa_offset 16
	movl	$8, %edi
	call	__cxa_allocate_exception@PLT
	movq	_ZNSt20bad_array_new_lengthD1Ev@GOTPCREL(%rip), %rdx
	leaq	_ZTISt20bad_array_new_length(%rip), %rsi
	movq	%rax, %rdi
	leaq	16+_ZTVSt20bad_array_new_length(%rip), %rax
	movq	%rax, (%rdi)
	call	__cxa_throw@PLT
	.cfi_endproc
.LFE5503:
	.size	_ZN6Engine20LargeBufferAllocatorIN3Qor11DecalSystem15TriangleCornersEE8allocateEm.part.0, .-_ZN6Engine20LargeBufferAllocatorIN3Qor11DecalSystem15TriangleCornersEE8allocateEm.part.0
	.set	_ZN6Engine20LargeBufferAllocatorIN3Qor11DecalSystem17MinimizerTopology12TriangleListEE8allocateEm.part.0,_ZN6Engine20LargeBufferAllocatorIN3Qor11DecalSystem15TriangleCornersEE8allocateEm.part.0
	.set	_ZN6Engine20LargeBufferAllocatorIN3Qor11DecalSystem17MinimizerTopology5ChunkEE8allocateEm.part.0,_ZN6Engine20LargeBufferAllocatorIN3Qor11DecalSystem15TriangleCornersEE8allocateEm.part.0
	.set	_ZN6Engine20LargeBufferAllocatorIN3Qor11DecalSystem17MinimizerTopology13TriangleLinksEE8allocateEm.part.0,_ZN6Engine20LargeBufferAllocatorIN3Qor11DecalSystem15TriangleCornersEE8allocateEm.part.0
	.text
	.p2align 4
	.type	_ZSt16__introsort_loopIN9__gnu_cxx17__normal_iteratorIPiSt6vectorIiSaIiEEEElNS0_5__ops15_Iter_less_iterEEvT_S9_T0_T1_.isra.0, @function
_ZSt16__introsort_loopIN9__gnu_cxx17__normal_iteratorIPiSt6vectorIiSaIiEEEElNS0_5__ops15_Iter_less_iterEEvT_S9_T0_T1_.isra.0:
.LFB5511:
	.cfi_startproc
	pushq	%r15
	.cfi_def_cfa_offset 16
	.cfi_offset 15, -16
	movq	%rsi, %rax
	pushq	%r14
	.cfi_def_cfa_offset 24
	.cfi_offset 14, -24
	subq	%rdi, %rax
	pushq	%r13
	.cfi_def_cfa_offset 32
	.cfi_offset 13, -32
	pushq	%r12
	.cfi_def_cfa_offset 40
	.cfi_offset 12, -40
	pushq	%rbp
	.cfi_def_cfa_offset 48
	.cfi_offset 6, -48
	movq	%rdi, %rbp
	pushq	%rbx
	.cfi_def_cfa_offset 56
	.cfi_offset 3, -56
	subq	$24, %rsp
	.cfi_def_cfa_offset 80
	cmpq	$64, %rax
	jle	.L3
	movq	%rdx, %r12
	movq	%rsi, %rdi
	testq	%rdx, %rdx
	je	.L43
	movq	%rsi, %r8
	leaq	4(%rbp), %rbx
.L6:
	sarq	$3, %rax
	movq	0(%rbp), %xmm0
	movl	-4(%r8), %edx
	subq	$1, %r12
	leaq	0(%rbp,%rax,4), %rsi
	movl	(%rsi), %eax
	pextrd	$1, %xmm0, %ecx
	pshufd	$225, %xmm0, %xmm1
	movd	%xmm0, %r9d
	cmpl	%eax, %ecx
	jge	.L30
	cmpl	%edx, %eax
	jl	.L36
	cmpl	%edx, %ecx
	jl	.L73
.L33:
	movq	%xmm1, 0(%rbp)
	movl	-4(%r8), %esi
.L32:
	movq	%r8, %rdx
	movq	%rbx, %rax
	cmpl	%ecx, %r9d
	jge	.L55
	.p2align 4,,10
	.p2align 3
.L76:
	addq	$4, %rax
	.p2align 4,,10
	.p2align 3
.L38:
	movq	%rax, %rdi
	movl	(%rax), %r9d
	addq	$4, %rax
	cmpl	%ecx, %r9d
	jl	.L38
.L37:
	subq	$4, %rdx
	cmpl	%ecx, %esi
	jle	.L39
	.p2align 4,,10
	.p2align 3
.L40:
	movl	-4(%rdx), %esi
	subq	$4, %rdx
	cmpl	%ecx, %esi
	jg	.L40
.L39:
	cmpq	%rdx, %rdi
	jnb	.L75
	movl	%esi, (%rdi)
	leaq	4(%rdi), %rax
	movl	-4(%rdx), %esi
	movl	%r9d, (%rdx)
	movl	4(%rdi), %r9d
	movl	0(%rbp), %ecx
	cmpl	%ecx, %r9d
	jl	.L76
.L55:
	movq	%rax, %rdi
	jmp	.L37
.L30:
	cmpl	%edx, %ecx
	jl	.L33
	cmpl	%edx, %eax
	jge	.L36
.L73:
	movl	%edx, 0(%rbp)
	movl	%r9d, %esi
	movl	%r9d, -4(%r8)
	movl	0(%rbp), %ecx
	movl	4(%rbp), %r9d
	jmp	.L32
	.p2align 4,,10
	.p2align 3
.L75:
	movq	%r12, %rdx
	movq	%r8, %rsi
	movq	%rdi, 8(%rsp)
	call	_ZSt16__introsort_loopIN9__gnu_cxx17__normal_iteratorIPiSt6vectorIiSaIiEEEElNS0_5__ops15_Iter_less_iterEEvT_S9_T0_T1_.isra.0
	movq	8(%rsp), %rdi
	movq	%rdi, %rax
	subq	%rbp, %rax
	cmpq	$64, %rax
	jle	.L3
	testq	%r12, %r12
	je	.L43
	movq	%rdi, %r8
	jmp	.L6
.L36:
	movl	%eax, 0(%rbp)
	movl	%r9d, (%rsi)
	movl	4(%rbp), %r9d
	movl	0(%rbp), %ecx
	movl	-4(%r8), %esi
	jmp	.L32
.L15:
	subq	$4, %rdi
	.p2align 4,,10
	.p2align 3
.L28:
	movq	%rdi, %r8
	movl	0(%rbp), %eax
	movl	(%rdi), %esi
	subq	%rbp, %r8
	movq	%r8, %r12
	movl	%eax, (%rdi)
	sarq	$2, %r12
	leaq	-1(%r12), %rax
	movq	%r12, %r13
	movq	%rax, %rdx
	andl	$1, %r13d
	shrq	$63, %rdx
	addq	%rax, %rdx
	sarq	%rdx
	movq	%rdx, %r14
	cmpq	$8, %r8
	jle	.L18
	xorl	%ecx, %ecx
	jmp	.L20
	.p2align 4,,10
	.p2align 3
.L51:
	movq	%rdx, %rcx
.L20:
	leaq	1(%rcx), %rax
	leaq	(%rax,%rax), %rdx
	leaq	0(%rbp,%rax,8), %r9
	leaq	-1(%rdx), %r10
	movl	(%r9), %eax
	leaq	0(%rbp,%r10,4), %r11
	movl	(%r11), %ebx
	cmpl	%eax, %ebx
	jle	.L19
	movl	%ebx, %eax
	movq	%r11, %r9
	movq	%r10, %rdx
.L19:
	movl	%eax, 0(%rbp,%rcx,4)
	cmpq	%rdx, %r14
	jg	.L51
	testq	%r13, %r13
	jne	.L24
	leaq	-2(%r12), %rax
	leaq	-1(%rdx), %rcx
	sarq	%rax
	sarq	%rcx
	cmpq	%rdx, %rax
	jne	.L27
	jmp	.L23
	.p2align 4,,10
	.p2align 3
.L78:
	movl	%eax, (%rdx)
	leaq	-1(%rcx), %rdx
	movq	%rdx, %rax
	shrq	$63, %rax
	addq	%rdx, %rax
	movq	%rcx, %rdx
	sarq	%rax
	testq	%rcx, %rcx
	jle	.L77
	movq	%rax, %rcx
.L27:
	leaq	0(%rbp,%rcx,4), %r9
	leaq	0(%rbp,%rdx,4), %rdx
	movl	(%r9), %eax
	cmpl	%eax, %esi
	jg	.L78
.L22:
	movl	%esi, (%rdx)
	subq	$4, %rdi
	cmpq	$4, %r8
	jg	.L28
.L3:
	addq	$24, %rsp
	.cfi_remember_state
	.cfi_def_cfa_offset 56
	popq	%rbx
	.cfi_def_cfa_offset 48
	popq	%rbp
	.cfi_def_cfa_offset 40
	popq	%r12
	.cfi_def_cfa_offset 32
	popq	%r13
	.cfi_def_cfa_offset 24
	popq	%r14
	.cfi_def_cfa_offset 16
	popq	%r15
	.cfi_def_cfa_offset 8
	ret
.L43:
	.cfi_restore_state
	sarq	$2, %rax
	leaq	-2(%rax), %rbx
	leaq	-1(%rax), %r10
	notq	%rax
	sarq	%rbx
	movl	%eax, %r8d
	sarq	%r10
	leaq	0(%rbp,%rbx,4), %r11
	movq	%rbx, %rsi
	andl	$1, %r8d
	movl	(%r11), %r9d
	movq	%r11, %r12
	cmpq	%r10, %rsi
	jge	.L7
.L82:
	movq	%rsi, %rcx
	jmp	.L9
	.p2align 4,,10
	.p2align 3
.L49:
	movq	%rax, %rcx
.L9:
	leaq	1(%rcx), %rdx
	leaq	(%rdx,%rdx), %rax
	leaq	0(%rbp,%rdx,8), %r12
	leaq	-1(%rax), %r13
	movl	(%r12), %edx
	leaq	0(%rbp,%r13,4), %r14
	movl	(%r14), %r15d
	cmpl	%edx, %r15d
	jle	.L8
	movl	%r15d, %edx
	movq	%r14, %r12
	movq	%r13, %rax
.L8:
	movl	%edx, 0(%rbp,%rcx,4)
	cmpq	%rax, %r10
	jg	.L49
	cmpq	%rax, %rbx
	jne	.L10
	testb	%r8b, %r8b
	jne	.L45
.L10:
	leaq	-1(%rax), %rcx
	sarq	%rcx
	cmpq	%rax, %rsi
	jl	.L13
	jmp	.L79
	.p2align 4,,10
	.p2align 3
.L81:
	movl	%edx, (%rax)
	leaq	-1(%rcx), %rdx
	movq	%rdx, %rax
	shrq	$63, %rax
	addq	%rdx, %rax
	sarq	%rax
	movq	%rax, %rdx
	movq	%rcx, %rax
	cmpq	%rcx, %rsi
	jge	.L80
	movq	%rdx, %rcx
.L13:
	leaq	0(%rbp,%rcx,4), %r12
	leaq	0(%rbp,%rax,4), %rax
	movl	(%r12), %edx
	cmpl	%edx, %r9d
	jg	.L81
.L12:
	movl	%r9d, (%rax)
	subq	$4, %r11
	testq	%rsi, %rsi
	je	.L15
.L14:
	subq	$1, %rsi
	movl	(%r11), %r9d
	movq	%r11, %r12
	cmpq	%r10, %rsi
	jl	.L82
.L7:
	cmpq	%rsi, %rbx
	jne	.L47
	movq	%rsi, %rax
	testb	%r8b, %r8b
	jne	.L45
.L47:
	movl	%r9d, (%r11)
	subq	$4, %r11
	jmp	.L14
.L80:
	movq	%r12, %rax
	jmp	.L12
.L77:
	movq	%r9, %rdx
	subq	$4, %rdi
	movl	%esi, (%rdx)
	cmpq	$4, %r8
	jg	.L28
	jmp	.L3
.L24:
	leaq	-1(%rdx), %rcx
	sarq	%rcx
	jmp	.L27
.L18:
	movq	%rbp, %rdx
	testq	%r13, %r13
	jne	.L22
	cmpq	$2, %rax
	ja	.L22
	movq	%rbp, %r9
	xorl	%edx, %edx
.L23:
	leaq	2(%rdx,%rdx), %rax
	leaq	-1(%rax), %rdx
	movl	0(%rbp,%rdx,4), %ecx
	movl	%ecx, (%r9)
	leaq	-2(%rax), %rcx
	sarq	%rcx
	jmp	.L27
.L45:
	leaq	1(%rax,%rax), %rax
	leaq	0(%rbp,%rax,4), %rdx
	movl	(%rdx), %ecx
	movl	%ecx, (%r12)
	movq	%rdx, %r12
	jmp	.L10
.L79:
	movl	%r9d, (%r12)
	subq	$4, %r11
	jmp	.L14
	.cfi_endproc
.LFE5511:
	.size	_ZSt16__introsort_loopIN9__gnu_cxx17__normal_iteratorIPiSt6vectorIiSaIiEEEElNS0_5__ops15_Iter_less_iterEEvT_S9_T0_T1_.isra.0, .-_ZSt16__introsort_loopIN9__gnu_cxx17__normal_iteratorIPiSt6vectorIiSaIiEEEElNS0_5__ops15_Iter_less_iterEEvT_S9_T0_T1_.isra.0
	.section	.rodata.str1.1,"aMS",@progbits,1
.LC0:
	.string	"vector::_M_realloc_insert"
	.text
	.align 2
	.p2align 4
	.globl	_ZN3Qor11DecalSystem17MinimizerTopology17WalkLiveTrianglesEi
	.type	_ZN3Qor11DecalSystem17MinimizerTopology17WalkLiveTrianglesEi, @function
_ZN3Qor11DecalSystem17MinimizerTopology17WalkLiveTrianglesEi:
.LFB4511:
	.cfi_startproc
	pushq	%r15
	.cfi_def_cfa_offset 16
	.cfi_offset 15, -16
	movl	%esi, %r11d
	pushq	%r14
	.cfi_def_cfa_offset 24
	.cfi_offset 14, -24
	pushq	%r13
	.cfi_def_cfa_offset 32
	.cfi_offset 13, -32
	pushq	%r12
	.cfi_def_cfa_offset 40
	.cfi_offset 12, -40
	pushq	%rbp
	.cfi_def_cfa_offset 48
	.cfi_offset 6, -48
	pushq	%rbx
	.cfi_def_cfa_offset 56
	.cfi_offset 3, -56
	movq	%rdi, %rbx
	subq	$72, %rsp
	.cfi_def_cfa_offset 128
	movq	736(%rdi), %rax
	cmpq	%rax, 744(%rdi)
	je	.L84
	movq	%rax, 744(%rdi)
.L84:
	movq	760(%rbx), %rax
	cmpq	%rax, 768(%rbx)
	je	.L85
	movq	%rax, 768(%rbx)
.L85:
	movq	424(%rbx), %rdx
	movl	%r11d, %eax
	subl	16(%rbx), %eax
	cltq
	movslq	(%rdx,%rax,4), %r15
	testq	%r15, %r15
	je	.L86
	movq	400(%rbx), %rdx
	movl	(%rdx,%rax,4), %r9d
	cmpl	$-1, %r9d
	je	.L90
	movq	24(%rbx), %rdx
	movslq	%r9d, %rcx
	leaq	(%rcx,%rcx,2), %rcx
	leaq	(%rdx,%rcx,4), %rcx
	cmpl	%r11d, (%rcx)
	je	.L155
	cmpl	%r11d, 4(%rcx)
	je	.L156
	cmpl	%r11d, 8(%rcx)
	jne	.L90
	movl	$2, %r14d
.L89:
	movl	%r9d, %ecx
	leal	(%r14,%r9,4), %edi
	andl	$3, %r14d
	andl	$1073741823, %ecx
	movq	%r14, 16(%rsp)
	leaq	_ZN3Qor11DecalSystem12_GLOBAL__N_1L5kNextE(%rip), %r13
	leaq	(%rcx,%rcx,2), %rcx
	leaq	0(,%rcx,4), %r10
	leaq	_ZN3Qor11DecalSystem12_GLOBAL__N_1L9kPreviousE(%rip), %rcx
	movslq	(%rcx,%r14,4), %r12
	movq	%r10, 8(%rsp)
	leaq	(%rdx,%r12,4), %rsi
	movq	%r12, %r14
	movl	%r11d, %r12d
	movl	(%rsi,%r10), %r8d
.L103:
	movl	%edi, %esi
	andl	$3, %edi
	shrl	$2, %esi
	movl	%esi, %eax
	leaq	(%rax,%rax,2), %rbp
	movslq	0(%r13,%rdi,4), %rax
	salq	$2, %rbp
	leaq	(%rdx,%rax,4), %rax
	movl	(%rax,%rbp), %edx
	cmpl	%r8d, %edx
	sete	%al
	cmpl	%r12d, %edx
	sete	%dl
	orb	%dl, %al
	jne	.L90
	cmpl	%r12d, %r8d
	je	.L90
	movq	744(%rbx), %rax
	movq	736(%rbx), %r8
	movq	%rax, %rdx
	subq	%r8, %rdx
	movq	%rdx, %rdi
	sarq	$2, %rdi
	cmpq	%rdi, %r15
	je	.L90
	cmpq	752(%rbx), %rax
	je	.L91
	movl	%esi, (%rax)
	addq	$4, %rax
	movq	%rax, 744(%rbx)
.L92:
	movq	376(%rbx), %rdx
	leaq	(%rdx,%r14,4), %rax
	movl	(%rax,%rbp), %edi
	cmpl	$-1, %edi
	je	.L102
	movl	%edi, %esi
	movq	24(%rbx), %rdx
	movl	%edi, %r8d
	shrl	$2, %esi
	andl	$3, %r8d
	movl	%esi, %eax
	leaq	(%rax,%rax,2), %rax
	leaq	(%rdx,%rax,4), %rax
	cmpl	%r12d, (%rax,%r8,4)
	jne	.L90
	movslq	(%rcx,%r8,4), %r14
	movl	(%rax,%r14,4), %r8d
	cmpl	$3, %edi
	je	.L90
	cmpl	%r12d, %r8d
	je	.L90
	cmpl	%esi, %r9d
	jne	.L103
.L105:
	movq	744(%rbx), %r14
	movq	736(%rbx), %rbp
.L104:
	movq	%r14, %r12
	subq	%rbp, %r12
	movq	%r12, %rax
	sarq	$2, %rax
	cmpq	%rax, %r15
	je	.L213
.L90:
	addq	$72, %rsp
	.cfi_remember_state
	.cfi_def_cfa_offset 56
	xorl	%eax, %eax
	popq	%rbx
	.cfi_def_cfa_offset 48
	popq	%rbp
	.cfi_def_cfa_offset 40
	popq	%r12
	.cfi_def_cfa_offset 32
	popq	%r13
	.cfi_def_cfa_offset 24
	popq	%r14
	.cfi_def_cfa_offset 16
	popq	%r15
	.cfi_def_cfa_offset 8
	ret
	.p2align 4,,10
	.p2align 3
.L102:
	.cfi_restore_state
	movq	16(%rsp), %r14
	movq	8(%rsp), %r10
	movl	%r12d, %r11d
	leaq	(%rdx,%r14,4), %rax
	movl	(%rax,%r10), %eax
	cmpl	$-1, %eax
	je	.L105
	movl	%eax, %r9d
	movq	24(%rbx), %rsi
	andl	$3, %eax
	shrl	$2, %r9d
	movslq	0(%r13,%rax,4), %rax
	movl	%r9d, %edi
	leaq	(%rdi,%rdi,2), %rdi
	movq	%rax, %r8
	leaq	(%rsi,%rdi,4), %rdi
	cmpl	%r11d, (%rdi,%rax,4)
	jne	.L90
	movslq	0(%r13,%rax,4), %rax
	cmpl	%r11d, (%rdi,%rax,4)
	je	.L90
	leal	(%r8,%r9,4), %r12d
	cmpl	$-1, %r12d
	je	.L105
	cmpl	$3, %r12d
	je	.L90
	movq	%r15, %r8
	movl	%r11d, %ebp
	jmp	.L106
	.p2align 4,,10
	.p2align 3
.L214:
	movslq	0(%r13,%rax,4), %rax
	cmpl	%ebp, (%rdi,%rax,4)
	je	.L90
	leal	(%r10,%r9,4), %r12d
	cmpl	$-1, %r12d
	je	.L211
	cmpl	$3, %r12d
	je	.L90
.L106:
	movl	%r12d, %r14d
	andl	$3, %r12d
	shrl	$2, %r14d
	movl	%r14d, %eax
	leaq	(%rax,%rax,2), %r9
	salq	$2, %r9
	leaq	(%rsi,%r9), %rax
	movslq	0(%r13,%r12,4), %rsi
	movl	(%rax,%rsi,4), %edi
	movslq	(%rcx,%r12,4), %rsi
	movl	(%rax,%rsi,4), %esi
	cmpl	%ebp, %edi
	sete	%al
	cmpl	%ebp, %esi
	sete	%r10b
	orb	%r10b, %al
	jne	.L90
	cmpl	%esi, %edi
	je	.L90
	movq	744(%rbx), %rax
	movq	736(%rbx), %r15
	movq	%rax, %rsi
	subq	%r15, %rsi
	movq	%rsi, %rdi
	sarq	$2, %rdi
	cmpq	%rdi, %r8
	je	.L90
	cmpq	752(%rbx), %rax
	je	.L107
	movl	%r14d, (%rax)
	leaq	4(%rax), %r14
	movq	%r14, 744(%rbx)
.L108:
	leaq	(%rdx,%r12,4), %rax
	movl	(%rax,%r9), %eax
	cmpl	$-1, %eax
	je	.L211
	movl	%eax, %r9d
	movq	24(%rbx), %rsi
	andl	$3, %eax
	shrl	$2, %r9d
	movslq	0(%r13,%rax,4), %rax
	movl	%r9d, %edi
	leaq	(%rdi,%rdi,2), %rdi
	movq	%rax, %r10
	leaq	(%rsi,%rdi,4), %rdi
	cmpl	%ebp, (%rdi,%rax,4)
	jne	.L90
	jmp	.L214
	.p2align 4,,10
	.p2align 3
.L86:
	addq	$72, %rsp
	.cfi_remember_state
	.cfi_def_cfa_offset 56
	movl	$1, %eax
	popq	%rbx
	.cfi_def_cfa_offset 48
	popq	%rbp
	.cfi_def_cfa_offset 40
	popq	%r12
	.cfi_def_cfa_offset 32
	popq	%r13
	.cfi_def_cfa_offset 24
	popq	%r14
	.cfi_def_cfa_offset 16
	popq	%r15
	.cfi_def_cfa_offset 8
	ret
	.p2align 4,,10
	.p2align 3
.L91:
	.cfi_restore_state
	movabsq	$2305843009213693951, %r11
	cmpq	%r11, %rdi
	je	.L109
	cmpq	%r8, %rax
	movl	$1, %eax
	cmovne	%rdi, %rax
	addq	%rax, %rdi
	jc	.L96
	testq	%rdi, %rdi
	jne	.L215
	movq	$0, 24(%rsp)
	xorl	%r11d, %r11d
.L98:
	leaq	4(%r11,%rdx), %rax
	movl	%esi, (%r11,%rdx)
	movq	%rax, 32(%rsp)
	testq	%rdx, %rdx
	jg	.L216
	testq	%r8, %r8
	jne	.L217
.L101:
	movq	32(%rsp), %rax
	movq	%r11, 736(%rbx)
	movq	%rax, 744(%rbx)
	movq	24(%rsp), %rax
	movq	%rax, 752(%rbx)
	jmp	.L92
	.p2align 4,,10
	.p2align 3
.L155:
	xorl	%r14d, %r14d
	jmp	.L89
	.p2align 4,,10
	.p2align 3
.L216:
	movq	%r8, %rsi
	movq	%r11, %rdi
	movl	%r9d, 48(%rsp)
	movq	%r8, 40(%rsp)
	call	memmove@PLT
	movq	40(%rsp), %r8
	movl	48(%rsp), %r9d
	movq	752(%rbx), %rsi
	movq	%rax, %r11
	subq	%r8, %rsi
.L100:
	movq	%r8, %rdi
	movl	%r9d, 48(%rsp)
	movq	%r11, 40(%rsp)
	call	_ZdlPvm@PLT
	movl	48(%rsp), %r9d
	movq	40(%rsp), %r11
	leaq	_ZN3Qor11DecalSystem12_GLOBAL__N_1L9kPreviousE(%rip), %rcx
	jmp	.L101
	.p2align 4,,10
	.p2align 3
.L156:
	movl	$1, %r14d
	jmp	.L89
.L213:
	cmpq	%rbp, %r14
	je	.L86
	bsrq	%r15, %rdx
	movq	%r14, %rsi
	leaq	4(%rbp), %r13
	movq	%rbp, %rdi
	movslq	%edx, %rdx
	addq	%rdx, %rdx
	call	_ZSt16__introsort_loopIN9__gnu_cxx17__normal_iteratorIPiSt6vectorIiSaIiEEEElNS0_5__ops15_Iter_less_iterEEvT_S9_T0_T1_.isra.0
	cmpq	$64, %r12
	jle	.L120
	leaq	64(%rbp), %r15
	movq	%rbx, 8(%rsp)
	movl	$4, %r12d
	movq	%r15, %rbx
	movq	%rbp, %r15
	jmp	.L126
	.p2align 4,,10
	.p2align 3
.L219:
	cmpq	%r15, %r13
	je	.L122
	movq	%r13, %rdx
	leaq	(%r15,%r12), %rdi
	movq	%r15, %rsi
	subq	%r15, %rdx
	call	memmove@PLT
.L122:
	movl	%ebp, (%r15)
.L123:
	addq	$4, %r13
	cmpq	%r13, %rbx
	je	.L218
.L126:
	movl	0(%r13), %ebp
	cmpl	(%r15), %ebp
	jl	.L219
	movl	-4(%r13), %edx
	leaq	-4(%r13), %rax
	cmpl	%ebp, %edx
	jle	.L163
	.p2align 4,,10
	.p2align 3
.L125:
	movl	%edx, 4(%rax)
	movq	%rax, %rcx
	movl	-4(%rax), %edx
	subq	$4, %rax
	cmpl	%edx, %ebp
	jl	.L125
	movl	%ebp, (%rcx)
	jmp	.L123
	.p2align 4,,10
	.p2align 3
.L211:
	movq	%r15, %rbp
	movq	%r8, %r15
	jmp	.L104
.L217:
	movq	752(%rbx), %rsi
	subq	%r8, %rsi
	jmp	.L100
.L107:
	movabsq	$2305843009213693951, %rdx
	cmpq	%rdx, %rdi
	je	.L109
	cmpq	%r15, %rax
	movl	$1, %eax
	cmovne	%rdi, %rax
	addq	%rax, %rdi
	jc	.L112
	testq	%rdi, %rdi
	jne	.L220
	xorl	%r10d, %r10d
	xorl	%r11d, %r11d
.L114:
	movl	%r14d, (%r11,%rsi)
	leaq	4(%r11,%rsi), %r14
	testq	%rsi, %rsi
	jg	.L221
	testq	%r15, %r15
	jne	.L222
.L117:
	movq	%r11, 736(%rbx)
	movq	376(%rbx), %rdx
	movq	%r11, %r15
	movq	%r14, 744(%rbx)
	movq	%r10, 752(%rbx)
	jmp	.L108
.L120:
	cmpq	%r13, %r14
	je	.L165
	movl	$4, %r12d
	jmp	.L137
	.p2align 4,,10
	.p2align 3
.L224:
	cmpq	%rbp, %r13
	je	.L133
	movq	%r13, %rdx
	leaq	0(%rbp,%r12), %rdi
	movq	%rbp, %rsi
	subq	%rbp, %rdx
	call	memmove@PLT
.L133:
	movl	%r15d, 0(%rbp)
.L134:
	addq	$4, %r13
	cmpq	%r14, %r13
	je	.L223
.L137:
	movl	0(%r13), %r15d
	movq	%r13, %rcx
	cmpl	0(%rbp), %r15d
	jl	.L224
	movl	-4(%r13), %edx
	leaq	-4(%r13), %rax
	cmpl	%r15d, %edx
	jle	.L135
	.p2align 4,,10
	.p2align 3
.L136:
	movl	%edx, 4(%rax)
	movq	%rax, %rcx
	movl	-4(%rax), %edx
	subq	$4, %rax
	cmpl	%edx, %r15d
	jl	.L136
.L135:
	movl	%r15d, (%rcx)
	jmp	.L134
.L221:
	movq	%rsi, %rdx
	movq	%r11, %rdi
	movq	%r15, %rsi
	movq	%r8, 24(%rsp)
	movq	%r9, 16(%rsp)
	movq	%r10, 8(%rsp)
	call	memmove@PLT
	movq	8(%rsp), %r10
	movq	16(%rsp), %r9
	movq	752(%rbx), %rsi
	movq	24(%rsp), %r8
	movq	%rax, %r11
	subq	%r15, %rsi
.L116:
	movq	%r15, %rdi
	movq	%r8, 32(%rsp)
	movq	%r9, 24(%rsp)
	movq	%r10, 16(%rsp)
	movq	%r11, 8(%rsp)
	call	_ZdlPvm@PLT
	movq	32(%rsp), %r8
	movq	24(%rsp), %r9
	leaq	_ZN3Qor11DecalSystem12_GLOBAL__N_1L9kPreviousE(%rip), %rcx
	movq	16(%rsp), %r10
	movq	8(%rsp), %r11
	jmp	.L117
.L218:
	movq	%rbx, %r15
	movq	8(%rsp), %rbx
	movq	744(%rbx), %r13
	movq	736(%rbx), %rbp
	cmpq	%r14, %r15
	je	.L131
	.p2align 4,,10
	.p2align 3
.L130:
	movl	(%r15), %ecx
	movl	-4(%r15), %edx
	leaq	-4(%r15), %rax
	cmpl	%edx, %ecx
	jge	.L164
	.p2align 4,,10
	.p2align 3
.L129:
	movl	%edx, 4(%rax)
	movq	%rax, %rsi
	movl	-4(%rax), %edx
	subq	$4, %rax
	cmpl	%edx, %ecx
	jl	.L129
.L128:
	addq	$4, %r15
	movl	%ecx, (%rsi)
	cmpq	%r14, %r15
	jne	.L130
.L131:
	cmpq	%r13, %rbp
	je	.L86
	movq	%rbp, %rax
	jmp	.L138
	.p2align 4,,10
	.p2align 3
.L140:
	movl	(%rax), %ecx
	cmpl	%ecx, -4(%rax)
	je	.L225
.L138:
	movq	%rax, %rdx
	addq	$4, %rax
	cmpq	%r13, %rax
	jne	.L140
.L141:
	movq	768(%rbx), %r12
	movq	%r13, %r9
	movq	%rbx, %r8
	movq	776(%rbx), %rdi
	movabsq	$-6148914691236517205, %r14
	movabsq	$4611686018427387903, %r15
	jmp	.L152
	.p2align 4,,10
	.p2align 3
.L226:
	movq	(%rbx), %rax
	addq	$12, %r12
	movq	%rax, -12(%r12)
	movl	8(%rbx), %eax
	movl	%eax, -4(%r12)
	movq	%r12, 768(%r8)
.L143:
	addq	$4, %rbp
	cmpq	%rbp, %r9
	je	.L86
.L152:
	movslq	0(%rbp), %rax
	leaq	(%rax,%rax,2), %rdx
	movq	24(%r8), %rax
	leaq	(%rax,%rdx,4), %rbx
	cmpq	%rdi, %r12
	jne	.L226
	movq	760(%r8), %r10
	movq	%r12, %rdx
	movabsq	$768614336404564650, %rcx
	subq	%r10, %rdx
	movq	%rdx, %rax
	sarq	$2, %rax
	imulq	%r14, %rax
	cmpq	%rcx, %rax
	je	.L109
	cmpq	%r12, %r10
	movl	$1, %ecx
	cmovne	%rax, %rcx
	addq	%rcx, %rax
	jc	.L146
	testq	%rax, %rax
	jne	.L227
	movl	$12, %ecx
	xorl	%r13d, %r13d
	xorl	%r11d, %r11d
.L148:
	movq	(%rbx), %rax
	movq	%rax, (%r11,%rdx)
	movl	8(%rbx), %eax
	movl	%eax, 8(%r11,%rdx)
	cmpq	%r12, %r10
	je	.L170
	movq	%r11, %rdx
	movq	%r10, %rax
	.p2align 4,,10
	.p2align 3
.L150:
	movq	(%rax), %rcx
	addq	$12, %rax
	addq	$12, %rdx
	movq	%rcx, -12(%rdx)
	movl	-4(%rax), %ecx
	movl	%ecx, -4(%rdx)
	cmpq	%r12, %rax
	jne	.L150
	movabsq	$3074457345618258603, %rcx
	subq	%r10, %r12
	leaq	-12(%r12), %rax
	shrq	$2, %rax
	imulq	%rcx, %rax
	andq	%r15, %rax
	leaq	6(%rax,%rax,2), %rax
	leaq	(%r11,%rax,4), %r12
.L149:
	testq	%r10, %r10
	je	.L151
	movq	%rdi, %rsi
	movq	%r10, %rdi
	movq	%r8, 24(%rsp)
	subq	%r10, %rsi
	movq	%r9, 16(%rsp)
	movq	%r11, 8(%rsp)
	call	_ZdlPvm@PLT
	movq	24(%rsp), %r8
	movq	16(%rsp), %r9
	movq	8(%rsp), %r11
.L151:
	movq	%r11, 760(%r8)
	movq	%r13, %rdi
	movq	%r12, 768(%r8)
	movq	%r13, 776(%r8)
	jmp	.L143
.L225:
	cmpq	%r13, %rdx
	jne	.L90
	jmp	.L141
	.p2align 4,,10
	.p2align 3
.L164:
	movq	%r15, %rsi
	jmp	.L128
.L223:
	movq	736(%rbx), %rbp
	movq	744(%rbx), %r13
	jmp	.L131
.L222:
	movq	752(%rbx), %rsi
	subq	%r15, %rsi
	jmp	.L116
.L215:
	movabsq	$2305843009213693951, %rax
	cmpq	%rax, %rdi
	cmova	%rax, %rdi
	leaq	0(,%rdi,4), %rax
	movq	%rax, 24(%rsp)
	movq	%rax, %rdi
.L97:
	movl	%r9d, 60(%rsp)
	movq	%rdx, 48(%rsp)
	movq	%r8, 40(%rsp)
	movl	%esi, 32(%rsp)
	call	_Znwm@PLT
	movl	32(%rsp), %esi
	movq	40(%rsp), %r8
	leaq	_ZN3Qor11DecalSystem12_GLOBAL__N_1L9kPreviousE(%rip), %rcx
	movq	%rax, %r11
	movq	24(%rsp), %rax
	movq	48(%rsp), %rdx
	movl	60(%rsp), %r9d
	addq	%r11, %rax
	movq	%rax, 24(%rsp)
	jmp	.L98
.L170:
	movq	%rcx, %r12
	jmp	.L149
.L163:
	movq	%r13, %rcx
	movl	%ebp, (%rcx)
	jmp	.L123
.L165:
	movq	%r14, %r13
	jmp	.L131
.L227:
	movabsq	$768614336404564650, %rcx
	cmpq	%rcx, %rax
	cmova	%rcx, %rax
	imulq	$12, %rax, %r13
.L147:
	movq	%r13, %rdi
	movq	%r8, 32(%rsp)
	movq	%r9, 24(%rsp)
	movq	%rdx, 16(%rsp)
	movq	%r10, 8(%rsp)
	call	_Znwm@PLT
	movq	32(%rsp), %r8
	movq	8(%rsp), %r10
	movq	16(%rsp), %rdx
	movq	24(%rsp), %r9
	movq	%rax, %r11
	addq	%rax, %r13
	movq	776(%r8), %rdi
	leaq	12(%rax), %rcx
	jmp	.L148
.L220:
	movabsq	$2305843009213693951, %rax
	cmpq	%rax, %rdi
	cmova	%rax, %rdi
	leaq	0(,%rdi,4), %r10
.L113:
	movq	%r10, %rdi
	movq	%r8, 32(%rsp)
	movq	%r9, 24(%rsp)
	movq	%rsi, 16(%rsp)
	movq	%r10, 8(%rsp)
	call	_Znwm@PLT
	movq	8(%rsp), %r10
	movq	16(%rsp), %rsi
	leaq	_ZN3Qor11DecalSystem12_GLOBAL__N_1L9kPreviousE(%rip), %rcx
	movq	24(%rsp), %r9
	movq	32(%rsp), %r8
	movq	%rax, %r11
	addq	%rax, %r10
	jmp	.L114
.L146:
	movabsq	$9223372036854775800, %r13
	jmp	.L147
.L112:
	movabsq	$9223372036854775804, %r10
	jmp	.L113
.L96:
	movabsq	$9223372036854775804, %rax
	movq	%rax, 24(%rsp)
	movq	%rax, %rdi
	jmp	.L97
.L109:
	leaq	.LC0(%rip), %rdi
	call	_ZSt20__throw_length_errorPKc@PLT
	.cfi_endproc
.LFE4511:
	.size	_ZN3Qor11DecalSystem17MinimizerTopology17WalkLiveTrianglesEi, .-_ZN3Qor11DecalSystem17MinimizerTopology17WalkLiveTrianglesEi
	.align 2
	.p2align 4
	.globl	_ZN3Qor11DecalSystem17MinimizerTopology17ScanLiveTrianglesEi
	.type	_ZN3Qor11DecalSystem17MinimizerTopology17ScanLiveTrianglesEi, @function
_ZN3Qor11DecalSystem17MinimizerTopology17ScanLiveTrianglesEi:
.LFB4517:
	.cfi_startproc
	pushq	%r15
	.cfi_def_cfa_offset 16
	.cfi_offset 15, -16
	pushq	%r14
	.cfi_def_cfa_offset 24
	.cfi_offset 14, -24
	pushq	%r13
	.cfi_def_cfa_offset 32
	.cfi_offset 13, -32
	pushq	%r12
	.cfi_def_cfa_offset 40
	.cfi_offset 12, -40
	pushq	%rbp
	.cfi_def_cfa_offset 48
	.cfi_offset 6, -48
	pushq	%rbx
	.cfi_def_cfa_offset 56
	.cfi_offset 3, -56
	movq	%rdi, %rbx
	subq	$24, %rsp
	.cfi_def_cfa_offset 80
	movq	32(%rdi), %rdi
	movq	448(%rbx), %rax
	cmpq	%rdi, %rax
	jb	.L257
	subq	%rdi, %rax
	movl	%esi, %r12d
	movq	%rax, 448(%rbx)
	movq	736(%rbx), %rax
	cmpq	%rax, 744(%rbx)
	je	.L230
	movq	%rax, 744(%rbx)
.L230:
	movq	760(%rbx), %rax
	cmpq	%rax, 768(%rbx)
	je	.L231
	movq	%rax, 768(%rbx)
.L231:
	xorl	%ebp, %ebp
	testq	%rdi, %rdi
	je	.L256
	.p2align 4,,10
	.p2align 3
.L232:
	movq	24(%rbx), %rcx
	movslq	%ebp, %rax
	movl	16(%rbx), %r8d
	movl	%ebp, %r13d
	leaq	(%rax,%rax,2), %rax
	movq	72(%rbx), %rsi
	leaq	(%rcx,%rax,4), %r9
	movl	(%r9), %edx
	movl	4(%r9), %eax
	subl	%r8d, %edx
	subl	%r8d, %eax
	cltq
	movslq	%edx, %rdx
	movzbl	(%rsi,%rdx), %edx
	orb	(%rsi,%rax), %dl
	movl	8(%r9), %eax
	subl	%r8d, %eax
	cltq
	orb	(%rsi,%rax), %dl
	jne	.L233
	leaq	0(%rbp,%rbp,2), %r15
	salq	$2, %r15
	leaq	(%rcx,%r15), %r14
	cmpl	%r12d, (%r14)
	je	.L234
	cmpl	4(%r14), %r12d
	je	.L234
	cmpl	8(%r14), %r12d
	jne	.L233
.L234:
	movq	744(%rbx), %rax
	cmpq	752(%rbx), %rax
	je	.L235
	movl	%r13d, (%rax)
	addq	$4, %rax
	movq	%rax, 744(%rbx)
.L236:
	movq	768(%rbx), %r13
	movq	776(%rbx), %rsi
	cmpq	%rsi, %r13
	je	.L246
	movq	(%r14), %rax
	addq	$12, %r13
	movq	32(%rbx), %rdi
	movq	%rax, -12(%r13)
	movl	8(%r14), %eax
	movl	%eax, -4(%r13)
	movq	%r13, 768(%rbx)
.L233:
	addq	$1, %rbp
	cmpq	%rdi, %rbp
	jb	.L232
.L256:
	addq	$24, %rsp
	.cfi_remember_state
	.cfi_def_cfa_offset 56
	movl	$1, %eax
	popq	%rbx
	.cfi_def_cfa_offset 48
	popq	%rbp
	.cfi_def_cfa_offset 40
	popq	%r12
	.cfi_def_cfa_offset 32
	popq	%r13
	.cfi_def_cfa_offset 24
	popq	%r14
	.cfi_def_cfa_offset 16
	popq	%r15
	.cfi_def_cfa_offset 8
	ret
	.p2align 4,,10
	.p2align 3
.L235:
	.cfi_restore_state
	movq	736(%rbx), %rcx
	movq	%rax, %rsi
	movabsq	$2305843009213693951, %rdi
	subq	%rcx, %rsi
	movq	%rsi, %rdx
	sarq	$2, %rdx
	cmpq	%rdi, %rdx
	je	.L247
	cmpq	%rcx, %rax
	movl	$1, %eax
	cmovne	%rdx, %rax
	addq	%rax, %rdx
	jc	.L240
	testq	%rdx, %rdx
	jne	.L277
	xorl	%r14d, %r14d
	xorl	%r8d, %r8d
.L242:
	movl	%r13d, (%r8,%rsi)
	leaq	4(%r8,%rsi), %r13
	testq	%rsi, %rsi
	jg	.L278
	testq	%rcx, %rcx
	jne	.L279
.L245:
	addq	24(%rbx), %r15
	movq	%r14, 752(%rbx)
	movq	%r8, 736(%rbx)
	movq	%r15, %r14
	movq	%r13, 744(%rbx)
	jmp	.L236
	.p2align 4,,10
	.p2align 3
.L246:
	movq	760(%rbx), %rcx
	movq	%r13, %rdx
	movabsq	$-6148914691236517205, %rdi
	subq	%rcx, %rdx
	movq	%rdx, %rax
	sarq	$2, %rax
	imulq	%rdi, %rax
	movabsq	$768614336404564650, %rdi
	cmpq	%rdi, %rax
	je	.L247
	cmpq	%rcx, %r13
	movl	$1, %edi
	cmovne	%rax, %rdi
	addq	%rdi, %rax
	jc	.L250
	testq	%rax, %rax
	jne	.L280
	movl	$12, %eax
	xorl	%r15d, %r15d
	xorl	%r8d, %r8d
.L252:
	movq	(%r14), %rdi
	movq	%rdi, (%r8,%rdx)
	movl	8(%r14), %edi
	movl	%edi, 8(%r8,%rdx)
	cmpq	%rcx, %r13
	je	.L253
	movq	%r8, %rdx
	movq	%rcx, %rax
	.p2align 4,,10
	.p2align 3
.L254:
	movq	(%rax), %rdi
	addq	$12, %rax
	addq	$12, %rdx
	movq	%rdi, -12(%rdx)
	movl	-4(%rax), %edi
	movl	%edi, -4(%rdx)
	cmpq	%rax, %r13
	jne	.L254
	subq	$12, %r13
	subq	%rcx, %r13
	shrq	$2, %r13
	leaq	24(%r8,%r13,4), %rax
.L253:
	testq	%rcx, %rcx
	je	.L255
	subq	%rcx, %rsi
	movq	%rcx, %rdi
	movq	%rax, 8(%rsp)
	movq	%r8, (%rsp)
	call	_ZdlPvm@PLT
	movq	8(%rsp), %rax
	movq	(%rsp), %r8
.L255:
	movq	%r8, 760(%rbx)
	movq	32(%rbx), %rdi
	movq	%rax, 768(%rbx)
	movq	%r15, 776(%rbx)
	jmp	.L233
	.p2align 4,,10
	.p2align 3
.L257:
	addq	$24, %rsp
	.cfi_remember_state
	.cfi_def_cfa_offset 56
	xorl	%eax, %eax
	popq	%rbx
	.cfi_def_cfa_offset 48
	popq	%rbp
	.cfi_def_cfa_offset 40
	popq	%r12
	.cfi_def_cfa_offset 32
	popq	%r13
	.cfi_def_cfa_offset 24
	popq	%r14
	.cfi_def_cfa_offset 16
	popq	%r15
	.cfi_def_cfa_offset 8
	ret
.L279:
	.cfi_restore_state
	movq	752(%rbx), %rsi
	subq	%rcx, %rsi
.L244:
	movq	%rcx, %rdi
	movq	%r8, (%rsp)
	call	_ZdlPvm@PLT
	movq	(%rsp), %r8
	jmp	.L245
	.p2align 4,,10
	.p2align 3
.L278:
	movq	%rsi, %rdx
	movq	%r8, %rdi
	movq	%rcx, %rsi
	movq	%rcx, (%rsp)
	call	memmove@PLT
	movq	752(%rbx), %rsi
	movq	(%rsp), %rcx
	movq	%rax, %r8
	subq	%rcx, %rsi
	jmp	.L244
.L277:
	movabsq	$2305843009213693951, %rax
	cmpq	%rax, %rdx
	cmova	%rax, %rdx
	leaq	0(,%rdx,4), %r14
.L241:
	movq	%r14, %rdi
	movq	%rsi, 8(%rsp)
	movq	%rcx, (%rsp)
	call	_Znwm@PLT
	movq	(%rsp), %rcx
	movq	8(%rsp), %rsi
	movq	%rax, %r8
	addq	%rax, %r14
	jmp	.L242
.L280:
	movabsq	$768614336404564650, %rsi
	cmpq	%rsi, %rax
	cmova	%rsi, %rax
	leaq	(%rax,%rax,2), %r15
	salq	$2, %r15
.L251:
	movq	%r15, %rdi
	movq	%rdx, 8(%rsp)
	movq	%rcx, (%rsp)
	call	_Znwm@PLT
	movq	776(%rbx), %rsi
	movq	(%rsp), %rcx
	movq	%rax, %r8
	addq	%rax, %r15
	movq	8(%rsp), %rdx
	leaq	12(%rax), %rax
	jmp	.L252
.L247:
	leaq	.LC0(%rip), %rdi
	call	_ZSt20__throw_length_errorPKc@PLT
.L240:
	movabsq	$9223372036854775804, %r14
	jmp	.L241
.L250:
	movabsq	$9223372036854775800, %r15
	jmp	.L251
	.cfi_endproc
.LFE4517:
	.size	_ZN3Qor11DecalSystem17MinimizerTopology17ScanLiveTrianglesEi, .-_ZN3Qor11DecalSystem17MinimizerTopology17ScanLiveTrianglesEi
	.section	.rodata.str1.1
.LC1:
	.string	"vector::_M_default_append"
.LC6:
	.string	"vector::reserve"
	.text
	.align 2
	.p2align 4
	.globl	_ZN3Qor11DecalSystem17MinimizerTopology13SwitchToListsEv
	.type	_ZN3Qor11DecalSystem17MinimizerTopology13SwitchToListsEv, @function
_ZN3Qor11DecalSystem17MinimizerTopology13SwitchToListsEv:
.LFB4552:
	.cfi_startproc
	movabsq	$-6148914691236517205, %rsi
	pushq	%r15
	.cfi_def_cfa_offset 16
	.cfi_offset 15, -16
	pushq	%r14
	.cfi_def_cfa_offset 24
	.cfi_offset 14, -24
	pushq	%r13
	.cfi_def_cfa_offset 32
	.cfi_offset 13, -32
	pushq	%r12
	.cfi_def_cfa_offset 40
	.cfi_offset 12, -40
	pushq	%rbp
	.cfi_def_cfa_offset 48
	.cfi_offset 6, -48
	pushq	%rbx
	.cfi_def_cfa_offset 56
	.cfi_offset 3, -56
	movq	%rdi, %rbx
	subq	$8, %rsp
	.cfi_def_cfa_offset 64
	movq	664(%rdi), %rcx
	movslq	20(%rdi), %r12
	movb	$0, 368(%rdi)
	movq	656(%rdi), %rbp
	movq	%rcx, %r13
	subq	%rbp, %r13
	movq	%r13, %rax
	sarq	$2, %rax
	imulq	%rsi, %rax
	cmpq	%r12, %rax
	jb	.L347
	cmpq	%rax, %r12
	jb	.L348
.L287:
	cmpq	%rbp, %rcx
	je	.L306
	leaq	-12(%rcx), %rdx
	movq	%rbp, %rax
	movabsq	$3074457345618258603, %rsi
	subq	%rbp, %rdx
	shrq	$2, %rdx
	imulq	%rsi, %rdx
	movabsq	$4611686018427387903, %rsi
	andq	%rsi, %rdx
	leaq	1(%rdx), %rsi
	cmpq	$2, %rdx
	jbe	.L303
	movq	%rsi, %rdx
	movdqa	.LC2(%rip), %xmm2
	movdqa	.LC3(%rip), %xmm1
	shrq	$2, %rdx
	movdqa	.LC4(%rip), %xmm0
	leaq	(%rdx,%rdx,2), %rdx
	salq	$4, %rdx
	addq	%rbp, %rdx
	.p2align 4,,10
	.p2align 3
.L304:
	movups	%xmm2, (%rax)
	addq	$48, %rax
	movups	%xmm1, -32(%rax)
	movups	%xmm0, -16(%rax)
	cmpq	%rax, %rdx
	jne	.L304
	movq	%rsi, %rax
	andq	$-4, %rax
	andl	$3, %esi
	leaq	(%rax,%rax,2), %rax
	leaq	0(%rbp,%rax,4), %rbp
	je	.L306
.L303:
	movq	.LC5(%rip), %rax
	leaq	12(%rbp), %rdx
	movl	$15, 8(%rbp)
	movq	%rax, 0(%rbp)
	cmpq	%rdx, %rcx
	je	.L306
	leaq	24(%rbp), %rdx
	movq	%rax, 12(%rbp)
	movl	$15, 20(%rbp)
	cmpq	%rdx, %rcx
	je	.L306
	movq	%rax, 24(%rbp)
	movl	$15, 32(%rbp)
.L306:
	movq	680(%rbx), %rdx
	cmpq	688(%rbx), %rdx
	je	.L302
	movq	%rdx, 688(%rbx)
.L302:
	movq	%r12, %rax
	shrq	$57, %rax
	jne	.L349
	movq	696(%rbx), %rax
	subq	%rdx, %rax
	sarq	$6, %rax
	cmpq	%r12, %rax
	jb	.L350
.L309:
	movl	$-1, 704(%rbx)
	addq	$8, %rsp
	.cfi_remember_state
	.cfi_def_cfa_offset 56
	movq	%rbx, %rdi
	popq	%rbx
	.cfi_def_cfa_offset 48
	popq	%rbp
	.cfi_def_cfa_offset 40
	popq	%r12
	.cfi_def_cfa_offset 32
	popq	%r13
	.cfi_def_cfa_offset 24
	popq	%r14
	.cfi_def_cfa_offset 16
	popq	%r15
	.cfi_def_cfa_offset 8
	jmp	_ZN3Qor11DecalSystem17MinimizerTopology12CompactListsEv@PLT
	.p2align 4,,10
	.p2align 3
.L348:
	.cfi_restore_state
	leaq	(%r12,%r12,2), %rax
	leaq	0(%rbp,%rax,4), %rax
	cmpq	%rax, %rcx
	je	.L299
	movq	%rax, 664(%rdi)
.L299:
	movq	%rax, %rcx
	jmp	.L287
	.p2align 4,,10
	.p2align 3
.L347:
	movabsq	$768614336404564650, %rdx
	movq	%r12, %r15
	movq	%rdx, %rdi
	movq	672(%rbx), %rdx
	subq	%rax, %r15
	subq	%rax, %rdi
	subq	%rcx, %rdx
	sarq	$2, %rdx
	imulq	%rsi, %rdx
	cmpq	%r15, %rdx
	jb	.L283
	leaq	-1(%r15), %rax
	cmpq	$2, %rax
	jbe	.L315
	movq	%r15, %rdx
	movq	%rcx, %rax
	pxor	%xmm0, %xmm0
	shrq	$2, %rdx
	leaq	(%rdx,%rdx,2), %rdx
	salq	$4, %rdx
	addq	%rcx, %rdx
	.p2align 4,,10
	.p2align 3
.L285:
	movups	%xmm0, (%rax)
	addq	$48, %rax
	movups	%xmm0, -32(%rax)
	movups	%xmm0, -16(%rax)
	cmpq	%rdx, %rax
	jne	.L285
	movq	%r15, %rdx
	movq	%r15, %rsi
	andq	$-4, %rdx
	leaq	(%rdx,%rdx,2), %rax
	subq	%rdx, %rsi
	leaq	(%rcx,%rax,4), %rax
	testb	$3, %r15b
	je	.L286
.L284:
	movq	$0, (%rax)
	movl	$0, 8(%rax)
	cmpq	$1, %rsi
	je	.L286
	movq	$0, 12(%rax)
	movl	$0, 20(%rax)
	cmpq	$2, %rsi
	je	.L286
	movq	$0, 24(%rax)
	movl	$0, 32(%rax)
.L286:
	leaq	(%r15,%r15,2), %rax
	leaq	(%rcx,%rax,4), %rcx
	movq	%rcx, 664(%rbx)
	jmp	.L287
	.p2align 4,,10
	.p2align 3
.L350:
	salq	$6, %r12
	movq	%r12, %rdi
	call	_ZN6Engine19AllocateLargeBufferEm@PLT
	movq	688(%rbx), %rsi
	movq	680(%rbx), %rdi
	movq	%rax, %rbp
	cmpq	%rdi, %rsi
	je	.L314
	subq	%rdi, %rsi
	movq	%rax, %rdx
	movq	%rdi, %rcx
	addq	%rax, %rsi
	.p2align 4,,10
	.p2align 3
.L313:
	movdqu	(%rcx), %xmm3
	movdqu	16(%rcx), %xmm4
	addq	$64, %rdx
	addq	$64, %rcx
	movdqu	-32(%rcx), %xmm5
	movdqu	-16(%rcx), %xmm6
	movups	%xmm3, -64(%rdx)
	movups	%xmm4, -48(%rdx)
	movups	%xmm5, -32(%rdx)
	movups	%xmm6, -16(%rdx)
	cmpq	%rsi, %rdx
	jne	.L313
.L314:
	testq	%rdi, %rdi
	je	.L312
	movq	696(%rbx), %rsi
	subq	%rdi, %rsi
	call	_ZN6Engine15FreeLargeBufferEPvm@PLT
.L312:
	movq	%rbp, 680(%rbx)
	movq	%rbp, 688(%rbx)
	addq	%r12, %rbp
	movq	%rbp, 696(%rbx)
	jmp	.L309
	.p2align 4,,10
	.p2align 3
.L283:
	cmpq	%r15, %rdi
	jb	.L351
	cmpq	%r15, %rax
	jb	.L316
	leaq	(%rax,%rax), %rdx
	cmpq	%rax, %rdx
	jnb	.L289
	movabsq	$9223372036854775800, %r14
	movq	%r14, %rdi
	call	_ZN6Engine19AllocateLargeBufferEm@PLT
	movq	%rax, %rbp
	addq	%rax, %r13
.L290:
	leaq	-1(%r15), %rax
	cmpq	$2, %rax
	jbe	.L317
	movq	%r15, %rdx
	movq	%r13, %rax
	pxor	%xmm0, %xmm0
	shrq	$2, %rdx
	leaq	(%rdx,%rdx,2), %rdx
	salq	$4, %rdx
	addq	%r13, %rdx
	.p2align 4,,10
	.p2align 3
.L292:
	movups	%xmm0, (%rax)
	addq	$48, %rax
	movups	%xmm0, -32(%rax)
	movups	%xmm0, -16(%rax)
	cmpq	%rdx, %rax
	jne	.L292
	movq	%r15, %rax
	andq	$-4, %rax
	leaq	(%rax,%rax,2), %rdx
	leaq	0(%r13,%rdx,4), %r13
	movq	%r15, %rdx
	subq	%rax, %rdx
	andl	$3, %r15d
	je	.L293
.L291:
	movq	$0, 0(%r13)
	movl	$0, 8(%r13)
	cmpq	$1, %rdx
	je	.L293
	movq	$0, 12(%r13)
	movl	$0, 20(%r13)
	cmpq	$2, %rdx
	je	.L293
	movq	$0, 24(%r13)
	movl	$0, 32(%r13)
.L293:
	movq	656(%rbx), %rdi
	movq	664(%rbx), %rsi
	movq	%rbp, %rdx
	movq	%rdi, %rax
	cmpq	%rdi, %rsi
	je	.L297
	.p2align 4,,10
	.p2align 3
.L294:
	movq	(%rax), %rcx
	addq	$12, %rax
	addq	$12, %rdx
	movq	%rcx, -12(%rdx)
	movl	-4(%rax), %ecx
	movl	%ecx, -4(%rdx)
	cmpq	%rax, %rsi
	jne	.L294
.L297:
	testq	%rdi, %rdi
	je	.L296
	movq	672(%rbx), %rsi
	subq	%rdi, %rsi
	call	_ZN6Engine15FreeLargeBufferEPvm@PLT
.L296:
	leaq	(%r12,%r12,2), %rax
	addq	%rbp, %r14
	movq	%rbp, 656(%rbx)
	movslq	20(%rbx), %r12
	leaq	0(%rbp,%rax,4), %rcx
	movq	%r14, 672(%rbx)
	movq	%rcx, 664(%rbx)
	jmp	.L287
.L316:
	movq	%r12, %rdx
.L289:
	movabsq	$768614336404564650, %rax
	cmpq	%rax, %rdx
	cmova	%rax, %rdx
	leaq	(%rdx,%rdx,2), %r14
	salq	$2, %r14
	movq	%r14, %rdi
	call	_ZN6Engine19AllocateLargeBufferEm@PLT
	movq	%rax, %rbp
	addq	%rax, %r13
	jmp	.L290
.L315:
	movq	%r15, %rsi
	movq	%rcx, %rax
	jmp	.L284
.L317:
	movq	%r15, %rdx
	jmp	.L291
.L349:
	leaq	.LC6(%rip), %rdi
	call	_ZSt20__throw_length_errorPKc@PLT
.L351:
	leaq	.LC1(%rip), %rdi
	call	_ZSt20__throw_length_errorPKc@PLT
	.cfi_endproc
.LFE4552:
	.size	_ZN3Qor11DecalSystem17MinimizerTopology13SwitchToListsEv, .-_ZN3Qor11DecalSystem17MinimizerTopology13SwitchToListsEv
	.section	.text._ZN6Engine10LargeArrayIN3Qor11DecalSystem15TriangleCornersEE4GrowEm,"axG",@progbits,_ZN6Engine10LargeArrayIN3Qor11DecalSystem15TriangleCornersEE4GrowEm,comdat
	.align 2
	.p2align 4
	.weak	_ZN6Engine10LargeArrayIN3Qor11DecalSystem15TriangleCornersEE4GrowEm
	.type	_ZN6Engine10LargeArrayIN3Qor11DecalSystem15TriangleCornersEE4GrowEm, @function
_ZN6Engine10LargeArrayIN3Qor11DecalSystem15TriangleCornersEE4GrowEm:
.LFB4892:
	.cfi_startproc
	movabsq	$1537228672809129301, %rdx
	pushq	%r12
	.cfi_def_cfa_offset 16
	.cfi_offset 12, -16
	pushq	%rbp
	.cfi_def_cfa_offset 24
	.cfi_offset 6, -24
	movq	%rdx, %rcx
	pushq	%rbx
	.cfi_def_cfa_offset 32
	.cfi_offset 3, -32
	movq	8(%rdi), %rax
	subq	%rax, %rcx
	cmpq	%rsi, %rcx
	jb	.L364
	movq	16(%rdi), %rcx
	addq	%rax, %rsi
	movq	%rdi, %rbp
	leaq	(%rcx,%rcx), %rbx
	cmpq	%rsi, %rbx
	cmovb	%rsi, %rbx
	cmpq	%rbx, %rdx
	jb	.L365
	leaq	(%rbx,%rbx,2), %rdi
	salq	$2, %rdi
	call	_ZN6Engine19AllocateLargeBufferEm@PLT
	movq	%rax, %r12
	movq	8(%rbp), %rax
	testq	%rax, %rax
	jne	.L366
.L355:
	movq	0(%rbp), %rdi
	testq	%rdi, %rdi
	je	.L356
	movq	16(%rbp), %rax
	leaq	(%rax,%rax,2), %rsi
	salq	$2, %rsi
	call	_ZN6Engine15FreeLargeBufferEPvm@PLT
.L356:
	movq	%r12, 0(%rbp)
	movq	%rbx, 16(%rbp)
	popq	%rbx
	.cfi_remember_state
	.cfi_def_cfa_offset 24
	popq	%rbp
	.cfi_def_cfa_offset 16
	popq	%r12
	.cfi_def_cfa_offset 8
	ret
	.p2align 4,,10
	.p2align 3
.L366:
	.cfi_restore_state
	movq	0(%rbp), %rsi
	leaq	(%rax,%rax,2), %rdx
	movq	%r12, %rdi
	salq	$2, %rdx
	call	memcpy@PLT
	jmp	.L355
.L365:
	call	_ZN6Engine20LargeBufferAllocatorIN3Qor11DecalSystem15TriangleCornersEE8allocateEm.part.0
.L364:
	movl	$8, %edi
	call	__cxa_allocate_exception@PLT
	movq	_ZNSt20bad_array_new_lengthD1Ev@GOTPCREL(%rip), %rdx
	leaq	_ZTISt20bad_array_new_length(%rip), %rsi
	movq	%rax, %rdi
	leaq	16+_ZTVSt20bad_array_new_length(%rip), %rax
	movq	%rax, (%rdi)
	call	__cxa_throw@PLT
	.cfi_endproc
.LFE4892:
	.size	_ZN6Engine10LargeArrayIN3Qor11DecalSystem15TriangleCornersEE4GrowEm, .-_ZN6Engine10LargeArrayIN3Qor11DecalSystem15TriangleCornersEE4GrowEm
	.section	.text._ZN6Engine10LargeArrayIN3Qor11DecalSystem17MinimizerTopology13TriangleLinksEE4GrowEm,"axG",@progbits,_ZN6Engine10LargeArrayIN3Qor11DecalSystem17MinimizerTopology13TriangleLinksEE4GrowEm,comdat
	.align 2
	.p2align 4
	.weak	_ZN6Engine10LargeArrayIN3Qor11DecalSystem17MinimizerTopology13TriangleLinksEE4GrowEm
	.type	_ZN6Engine10LargeArrayIN3Qor11DecalSystem17MinimizerTopology13TriangleLinksEE4GrowEm, @function
_ZN6Engine10LargeArrayIN3Qor11DecalSystem17MinimizerTopology13TriangleLinksEE4GrowEm:
.LFB4893:
	.cfi_startproc
	movabsq	$1537228672809129301, %rdx
	pushq	%r12
	.cfi_def_cfa_offset 16
	.cfi_offset 12, -16
	pushq	%rbp
	.cfi_def_cfa_offset 24
	.cfi_offset 6, -24
	movq	%rdx, %rcx
	pushq	%rbx
	.cfi_def_cfa_offset 32
	.cfi_offset 3, -32
	movq	8(%rdi), %rax
	subq	%rax, %rcx
	cmpq	%rsi, %rcx
	jb	.L379
	movq	16(%rdi), %rcx
	addq	%rax, %rsi
	movq	%rdi, %rbp
	leaq	(%rcx,%rcx), %rbx
	cmpq	%rsi, %rbx
	cmovb	%rsi, %rbx
	cmpq	%rbx, %rdx
	jb	.L380
	leaq	(%rbx,%rbx,2), %rdi
	salq	$2, %rdi
	call	_ZN6Engine19AllocateLargeBufferEm@PLT
	movq	%rax, %r12
	movq	8(%rbp), %rax
	testq	%rax, %rax
	jne	.L381
.L370:
	movq	0(%rbp), %rdi
	testq	%rdi, %rdi
	je	.L371
	movq	16(%rbp), %rax
	leaq	(%rax,%rax,2), %rsi
	salq	$2, %rsi
	call	_ZN6Engine15FreeLargeBufferEPvm@PLT
.L371:
	movq	%r12, 0(%rbp)
	movq	%rbx, 16(%rbp)
	popq	%rbx
	.cfi_remember_state
	.cfi_def_cfa_offset 24
	popq	%rbp
	.cfi_def_cfa_offset 16
	popq	%r12
	.cfi_def_cfa_offset 8
	ret
	.p2align 4,,10
	.p2align 3
.L381:
	.cfi_restore_state
	movq	0(%rbp), %rsi
	leaq	(%rax,%rax,2), %rdx
	movq	%r12, %rdi
	salq	$2, %rdx
	call	memcpy@PLT
	jmp	.L370
.L380:
	call	_ZN6Engine20LargeBufferAllocatorIN3Qor11DecalSystem17MinimizerTopology13TriangleLinksEE8allocateEm.part.0
.L379:
	movl	$8, %edi
	call	__cxa_allocate_exception@PLT
	movq	_ZNSt20bad_array_new_lengthD1Ev@GOTPCREL(%rip), %rdx
	leaq	_ZTISt20bad_array_new_length(%rip), %rsi
	movq	%rax, %rdi
	leaq	16+_ZTVSt20bad_array_new_length(%rip), %rax
	movq	%rax, (%rdi)
	call	__cxa_throw@PLT
	.cfi_endproc
.LFE4893:
	.size	_ZN6Engine10LargeArrayIN3Qor11DecalSystem17MinimizerTopology13TriangleLinksEE4GrowEm, .-_ZN6Engine10LargeArrayIN3Qor11DecalSystem17MinimizerTopology13TriangleLinksEE4GrowEm
	.text
	.align 2
	.p2align 4
	.globl	_ZN3Qor11DecalSystem17MinimizerTopology10ReplaceFanEiRKNS1_10WalkedRingE
	.type	_ZN3Qor11DecalSystem17MinimizerTopology10ReplaceFanEiRKNS1_10WalkedRingE, @function
_ZN3Qor11DecalSystem17MinimizerTopology10ReplaceFanEiRKNS1_10WalkedRingE:
.LFB4542:
	.cfi_startproc
	pushq	%r15
	.cfi_def_cfa_offset 16
	.cfi_offset 15, -16
	movq	%rdx, %r9
	pushq	%r14
	.cfi_def_cfa_offset 24
	.cfi_offset 14, -24
	pushq	%r13
	.cfi_def_cfa_offset 32
	.cfi_offset 13, -32
	pushq	%r12
	.cfi_def_cfa_offset 40
	.cfi_offset 12, -40
	pushq	%rbp
	.cfi_def_cfa_offset 48
	.cfi_offset 6, -48
	movq	%rdi, %rbp
	pushq	%rbx
	.cfi_def_cfa_offset 56
	.cfi_offset 3, -56
	subq	$56, %rsp
	.cfi_def_cfa_offset 112
	movl	24(%rdx), %r15d
	movq	32(%rdi), %rax
	movq	72(%rdi), %rdx
	movl	%esi, 20(%rsp)
	movq	%rax, 8(%rsp)
	movl	%eax, %r14d
	leal	-3(%r15,%rax), %eax
	leal	-2(%r15), %r12d
	movl	%eax, 16(%rsp)
	movl	%esi, %eax
	subl	16(%rdi), %eax
	movslq	%r12d, %rcx
	cltq
	movb	$1, (%rdx,%rax)
	movq	32(%rdi), %rdx
	movq	40(%rdi), %rax
	movq	(%r9), %rbx
	movq	16(%r9), %r13
	subq	%rdx, %rax
	cmpq	%rcx, %rax
	jb	.L415
.L383:
	leaq	(%rdx,%rdx,2), %rax
	leaq	(%rcx,%rdx), %rdi
	movq	384(%rbp), %rsi
	movq	24(%rbp), %r8
	movq	392(%rbp), %rdx
	movq	%rdi, 32(%rbp)
	salq	$2, %rax
	subq	%rsi, %rdx
	cmpq	%rcx, %rdx
	jb	.L416
.L384:
	addq	%rsi, %rcx
	leaq	(%rsi,%rsi,2), %rdx
	movq	376(%rbp), %r11
	movq	%rcx, 384(%rbp)
	movslq	%r15d, %rcx
	salq	$2, %rdx
	leaq	0(,%rcx,4), %rsi
	movq	%rsi, 40(%rsp)
	leaq	-4(%r13,%rsi), %rsi
	movq	%rsi, (%rsp)
	cmpl	$2, %r15d
	jle	.L394
	addq	%rax, %r8
	movq	8(%rsp), %rax
	movl	%r15d, 24(%rsp)
	addq	%r11, %rdx
	movl	%r14d, 32(%rsp)
	leal	-1(%r15), %r10d
	movl	$1, %ecx
	leal	1(,%rax,4), %esi
	movl	$4, %eax
	jmp	.L393
	.p2align 4,,10
	.p2align 3
.L389:
	movl	%r14d, (%rdx)
	movl	0(%r13,%rax), %r14d
	movl	%r14d, 4(%rdx)
	leal	3(%rsi), %r14d
	cmpl	%ecx, %r12d
	je	.L417
.L391:
	movl	%r14d, 8(%rdx)
	movl	0(%r13,%rax), %r14d
	cmpl	$-1, %r14d
	je	.L392
	movl	%r14d, %r15d
	andl	$3, %r14d
	shrl	$2, %r15d
	leaq	(%r15,%r15,2), %r15
	leaq	(%r11,%r15,4), %r15
	movl	%esi, (%r15,%r14,4)
.L392:
	addl	$1, %ecx
	addq	$12, %r8
	addl	$4, %esi
	addq	$12, %rdx
	addq	$4, %rax
	cmpl	%ecx, %r10d
	je	.L418
.L393:
	movl	4(%rbx,%rax), %r14d
	movd	(%rbx), %xmm0
	pinsrd	$1, (%rbx,%rax), %xmm0
	movl	%r14d, 8(%r8)
	leal	-3(%rsi), %r14d
	movq	%xmm0, (%r8)
	cmpl	$1, %ecx
	jne	.L389
	movl	0(%r13), %r14d
	jmp	.L389
	.p2align 4,,10
	.p2align 3
.L417:
	movq	(%rsp), %r15
	movl	(%r15), %r14d
	jmp	.L391
	.p2align 4,,10
	.p2align 3
.L418:
	movl	24(%rsp), %r15d
	movl	32(%rsp), %r14d
.L394:
	movl	0(%r13), %eax
	cmpl	$-1, %eax
	je	.L387
	movl	%eax, %edx
	movl	8(%rsp), %ecx
	andl	$3, %eax
	shrl	$2, %edx
	leaq	(%rdx,%rdx,2), %rdx
	sall	$2, %ecx
	leaq	(%r11,%rdx,4), %rdx
	movl	%ecx, (%rdx,%rax,4)
.L387:
	movq	(%rsp), %rax
	movl	(%rax), %eax
	cmpl	$-1, %eax
	je	.L395
	movl	%eax, %edx
	movl	16(%rsp), %esi
	andl	$3, %eax
	shrl	$2, %edx
	leaq	(%rdx,%rdx,2), %rdx
	leal	2(,%rsi,4), %ecx
	leaq	(%r11,%rdx,4), %rdx
	movl	%ecx, (%rdx,%rax,4)
.L395:
	movl	(%rbx), %eax
	movl	16(%rsp), %edx
	movl	%r15d, %r8d
	subl	16(%rbp), %eax
	movq	400(%rbp), %rsi
	cltq
	movl	%edx, (%rsi,%rax,4)
	movl	$1, %edx
	cmpl	$1, %r15d
	jle	.L400
	.p2align 4,,10
	.p2align 3
.L399:
	movl	(%rbx,%rdx,4), %eax
	movl	%edx, %ecx
	subl	16(%rbp), %eax
	cmpl	%edx, %r12d
	cmovle	%r12d, %ecx
	cltq
	addq	$1, %rdx
	leal	-1(%r14,%rcx), %ecx
	movl	%ecx, (%rsi,%rax,4)
	cmpq	%r8, %rdx
	jne	.L399
.L400:
	movq	424(%rbp), %rdx
	movl	(%rbx), %eax
	subl	16(%rbp), %eax
	cmpb	$0, 28(%r9)
	cltq
	leaq	(%rdx,%rax,4), %rax
	movl	(%rax), %ecx
	je	.L419
	leal	-4(%rcx,%r15), %ecx
	movl	%ecx, (%rax)
	movl	4(%rbx), %eax
	subl	16(%rbp), %eax
	cltq
	subl	$1, (%rdx,%rax,4)
	movq	40(%rsp), %rax
	movl	-4(%rbx,%rax), %eax
	subl	16(%rbp), %eax
	cltq
	subl	$1, (%rdx,%rax,4)
.L401:
	movl	20(%rsp), %ebx
	movl	%ebx, %eax
	subl	16(%rbp), %eax
	cltq
	movl	$-1, (%rsi,%rax,4)
	movl	%ebx, %eax
	subl	16(%rbp), %eax
	cltq
	movl	$0, (%rdx,%rax,4)
	cmpq	$1073741824, %rdi
	ja	.L420
	addq	$56, %rsp
	.cfi_remember_state
	.cfi_def_cfa_offset 56
	popq	%rbx
	.cfi_def_cfa_offset 48
	popq	%rbp
	.cfi_def_cfa_offset 40
	popq	%r12
	.cfi_def_cfa_offset 32
	popq	%r13
	.cfi_def_cfa_offset 24
	popq	%r14
	.cfi_def_cfa_offset 16
	popq	%r15
	.cfi_def_cfa_offset 8
	ret
	.p2align 4,,10
	.p2align 3
.L419:
	.cfi_restore_state
	leal	-3(%rcx,%r15), %ecx
	movl	%ecx, (%rax)
	movl	4(%rbx), %eax
	subl	16(%rbp), %eax
	cltq
	subl	$1, (%rdx,%rax,4)
	jmp	.L401
	.p2align 4,,10
	.p2align 3
.L420:
	addq	$56, %rsp
	.cfi_remember_state
	.cfi_def_cfa_offset 56
	movq	%rbp, %rdi
	popq	%rbx
	.cfi_def_cfa_offset 48
	popq	%rbp
	.cfi_def_cfa_offset 40
	popq	%r12
	.cfi_def_cfa_offset 32
	popq	%r13
	.cfi_def_cfa_offset 24
	popq	%r14
	.cfi_def_cfa_offset 16
	popq	%r15
	.cfi_def_cfa_offset 8
	jmp	_ZN3Qor11DecalSystem17MinimizerTopology13SwitchToListsEv
	.p2align 4,,10
	.p2align 3
.L416:
	.cfi_restore_state
	movq	%rcx, %rsi
	leaq	376(%rbp), %rdi
	movq	%rax, 40(%rsp)
	movq	%r9, 32(%rsp)
	movq	%r8, 24(%rsp)
	movq	%rcx, (%rsp)
	call	_ZN6Engine10LargeArrayIN3Qor11DecalSystem17MinimizerTopology13TriangleLinksEE4GrowEm
	movq	32(%rbp), %rdi
	movq	40(%rsp), %rax
	movq	384(%rbp), %rsi
	movq	32(%rsp), %r9
	movq	24(%rsp), %r8
	movq	(%rsp), %rcx
	jmp	.L384
	.p2align 4,,10
	.p2align 3
.L415:
	movq	%rcx, %rsi
	leaq	24(%rdi), %rdi
	movq	%r9, 24(%rsp)
	movq	%rcx, (%rsp)
	call	_ZN6Engine10LargeArrayIN3Qor11DecalSystem15TriangleCornersEE4GrowEm
	movq	32(%rbp), %rdx
	movq	24(%rsp), %r9
	movq	(%rsp), %rcx
	jmp	.L383
	.cfi_endproc
.LFE4542:
	.size	_ZN3Qor11DecalSystem17MinimizerTopology10ReplaceFanEiRKNS1_10WalkedRingE, .-_ZN3Qor11DecalSystem17MinimizerTopology10ReplaceFanEiRKNS1_10WalkedRingE
	.section	.rodata.str1.8,"aMS",@progbits,1
	.align 8
.LC8:
	.string	"cannot create std::vector larger than max_size()"
	.text
	.align 2
	.p2align 4
	.globl	_ZN3Qor11DecalSystem17MinimizerTopology13ReplaceLinkedEiSt4spanIKiLm18446744073709551615EES4_S4_
	.type	_ZN3Qor11DecalSystem17MinimizerTopology13ReplaceLinkedEiSt4spanIKiLm18446744073709551615EES4_S4_, @function
_ZN3Qor11DecalSystem17MinimizerTopology13ReplaceLinkedEiSt4spanIKiLm18446744073709551615EES4_S4_:
.LFB4544:
	.cfi_startproc
	pushq	%r15
	.cfi_def_cfa_offset 16
	.cfi_offset 15, -16
	movl	%ecx, %r15d
	pushq	%r14
	.cfi_def_cfa_offset 24
	.cfi_offset 14, -24
	pushq	%r13
	.cfi_def_cfa_offset 32
	.cfi_offset 13, -32
	movq	%rdx, %r13
	pushq	%r12
	.cfi_def_cfa_offset 40
	.cfi_offset 12, -40
	movl	%esi, %r12d
	pushq	%rbp
	.cfi_def_cfa_offset 48
	.cfi_offset 6, -48
	movq	%r8, %rbp
	pushq	%rbx
	.cfi_def_cfa_offset 56
	.cfi_offset 3, -56
	movq	%rdi, %rbx
	subq	$88, %rsp
	.cfi_def_cfa_offset 144
	movq	144(%rsp), %rax
	movq	%rcx, (%rsp)
	movq	%r9, 8(%rsp)
	movq	%rax, 24(%rsp)
	movq	152(%rsp), %rax
	movq	%rax, 16(%rsp)
	movl	480(%rdi), %eax
	leal	1(%rax), %esi
	movl	%esi, 480(%rdi)
	testl	%esi, %esi
	jne	.L422
	movq	464(%rdi), %rdx
	movq	456(%rdi), %rdi
	cmpq	%rdx, %rdi
	je	.L424
	subq	%rdi, %rdx
	xorl	%esi, %esi
	call	memset@PLT
.L424:
	movl	$1, 480(%rbx)
	movl	$1, %esi
.L422:
	movl	(%rsp), %eax
	testl	%eax, %eax
	jle	.L588
	movq	(%rsp), %rax
	movq	456(%rbx), %r8
	xorl	%edx, %edx
	movl	$1, %r11d
	movq	560(%rbx), %r10
	leal	-1(%rax), %r9d
	jmp	.L428
	.p2align 4,,10
	.p2align 3
.L425:
	movl	%esi, (%rcx)
	movl	%edx, (%r10,%rax,4)
	leaq	1(%rdx), %rax
	cmpq	%r9, %rdx
	je	.L427
.L426:
	movl	480(%rbx), %esi
	movq	%rax, %rdx
.L428:
	movl	0(%r13,%rdx,4), %eax
	subl	16(%rbx), %eax
	cltq
	leaq	(%r8,%rax,4), %rcx
	cmpl	%esi, (%rcx)
	jne	.L425
	movl	%edx, (%r10,%rax,4)
	xorl	%r11d, %r11d
	leaq	1(%rdx), %rax
	cmpq	%r9, %rdx
	jne	.L426
.L427:
	movq	592(%rbx), %r8
	movq	584(%rbx), %rsi
	movslq	(%rsp), %r14
	movq	%r8, %rdx
	subq	%rsi, %rdx
	movq	%rdx, %rax
	sarq	$2, %rax
	cmpq	%r14, %rax
	jb	.L589
	cmpq	%rax, %r14
	jnb	.L433
	leaq	(%rsi,%r14,4), %rax
	cmpq	%rax, %r8
	je	.L433
	movq	%rax, 592(%rbx)
.L433:
	movq	608(%rbx), %rdi
	movq	624(%rbx), %rax
	subq	%rdi, %rax
	sarq	$2, %rax
	cmpq	%r14, %rax
	jb	.L590
	movq	616(%rbx), %r9
	movq	632(%rbx), %r8
	movq	%r9, %rdx
	subq	%rdi, %rdx
	movq	%rdx, %r10
	sarq	$2, %r10
	cmpq	%r14, %r10
	jnb	.L448
	cmpq	%r9, %rdi
	je	.L451
	movl	$255, %esi
	movq	%r10, 56(%rsp)
	movq	%r8, 48(%rsp)
	movq	%r9, 40(%rsp)
	movb	%r11b, 32(%rsp)
	call	memset@PLT
	movzbl	32(%rsp), %r11d
	movq	40(%rsp), %r9
	movq	48(%rsp), %r8
	movq	56(%rsp), %r10
.L451:
	movq	%r14, %rdx
	movl	$255, %esi
	movq	%r9, %rdi
	movq	%r8, 48(%rsp)
	subq	%r10, %rdx
	movb	%r11b, 40(%rsp)
	salq	$2, %rdx
	movq	%rdx, 32(%rsp)
	call	memset@PLT
	movq	32(%rsp), %rdx
	movzbl	40(%rsp), %r11d
	movq	48(%rsp), %r8
	addq	%rax, %rdx
	movq	%rdx, 616(%rbx)
.L450:
	movq	648(%rbx), %rax
	subq	%r8, %rax
	cmpq	%r14, %rax
	jb	.L591
.L454:
	movq	640(%rbx), %rdi
	movq	%rdi, %rdx
	subq	%r8, %rdx
	cmpq	%r14, %rdx
	jnb	.L460
.L458:
	testq	%rdx, %rdx
	jne	.L592
.L461:
	movq	%rdi, %rax
	movq	%r14, %rdx
	subq	%r8, %rax
	subq	%rax, %rdx
	jne	.L593
.L462:
	movq	%rdi, 640(%rbx)
.L457:
	movl	(%rsp), %r14d
	testl	%r14d, %r14d
	jle	.L464
	movq	584(%rbx), %rdx
	xorl	%eax, %eax
	jmp	.L466
	.p2align 4,,10
	.p2align 3
.L594:
	movl	%eax, (%rdx)
	addq	$4, %rdx
.L466:
	addl	$1, %eax
	cmpl	%r15d, %eax
	jne	.L594
	movl	$0, (%rdx)
.L464:
	movq	72(%rbx), %rdx
	movl	%r12d, %eax
	subl	16(%rbx), %eax
	cltq
	movb	$1, (%rdx,%rax)
	movq	8(%rsp), %rax
	leaq	0(%rbp,%rax,4), %r14
	movq	632(%rbx), %rax
	movq	%rax, 8(%rsp)
	cmpq	%r14, %rbp
	je	.L480
	movq	%rbp, %rcx
	jmp	.L479
	.p2align 4,,10
	.p2align 3
.L596:
	cmpl	%eax, %r12d
	je	.L520
	cmpl	%edi, %r12d
	jne	.L471
	xorl	%edi, %edi
.L470:
	movq	424(%rbx), %r9
	movl	%esi, %r8d
	subl	16(%rbx), %r8d
	movslq	%r8d, %r8
	subl	$1, (%r9,%r8,4)
	cmpl	%eax, %esi
	je	.L473
	movl	%eax, %r8d
	subl	16(%rbx), %r8d
	movslq	%r8d, %r8
	subl	$1, (%r9,%r8,4)
.L473:
	movq	400(%rbx), %r9
	movl	%esi, %r8d
	subl	16(%rbx), %r8d
	movslq	%r8d, %r8
	movl	$-1, (%r9,%r8,4)
	movl	%eax, %r8d
	subl	16(%rbx), %r8d
	movslq	%r8d, %r8
	movl	$-1, (%r9,%r8,4)
	testb	%r11b, %r11b
	je	.L475
	movl	16(%rbx), %r10d
	movq	456(%rbx), %r8
	movl	480(%rbx), %r9d
	subl	%r10d, %esi
	movslq	%esi, %rsi
	cmpl	(%r8,%rsi,4), %r9d
	jne	.L525
	movq	560(%rbx), %rbp
	movslq	0(%rbp,%rsi,4), %rsi
	testl	%esi, %esi
	js	.L525
	movq	584(%rbx), %r15
	subl	%r10d, %eax
	cltq
	movl	(%r15,%rsi,4), %r15d
	cmpl	(%r8,%rax,4), %r9d
	jne	.L523
	movl	0(%rbp,%rax,4), %eax
.L476:
	cmpl	%eax, %r15d
	jne	.L525
	movq	8(%rsp), %rax
	addq	%rsi, %rax
	cmpb	$0, (%rax)
	jne	.L525
	movb	$1, (%rax)
	movq	376(%rbx), %rbp
	leaq	0(%rbp,%rdi,4), %rdi
	movl	(%rdi,%rdx), %edx
	cmpl	$-1, %edx
	je	.L595
	movl	%edx, %eax
	movl	16(%rbx), %r8d
	shrl	$2, %eax
	leaq	(%rax,%rax,2), %rdi
	movq	24(%rbx), %rax
	leaq	(%rax,%rdi,4), %r10
	movq	632(%rbx), %rax
	movq	72(%rbx), %rdi
	movl	(%r10), %r9d
	movq	%rax, 8(%rsp)
	movl	4(%r10), %eax
	subl	%r8d, %r9d
	subl	%r8d, %eax
	movslq	%r9d, %r9
	cltq
	movzbl	(%rdi,%r9), %r9d
	orb	(%rdi,%rax), %r9b
	movl	8(%r10), %eax
	subl	%r8d, %eax
	cltq
	orb	(%rdi,%rax), %r9b
	jne	.L475
	movq	608(%rbx), %rax
	movl	%edx, (%rax,%rsi,4)
	.p2align 4,,10
	.p2align 3
.L475:
	addq	$4, %rcx
	cmpq	%r14, %rcx
	je	.L480
.L479:
	movslq	(%rcx), %rax
	leaq	(%rax,%rax,2), %rdx
	movq	24(%rbx), %rax
	salq	$2, %rdx
	addq	%rdx, %rax
	movl	(%rax), %esi
	movl	8(%rax), %edi
	movl	4(%rax), %eax
	cmpl	%esi, %r12d
	jne	.L596
	movl	%eax, %esi
	movl	%edi, %eax
	movl	$1, %edi
	jmp	.L470
	.p2align 4,,10
	.p2align 3
.L448:
	testq	%r14, %r14
	je	.L597
	leaq	0(,%r14,4), %rdx
	movl	$255, %esi
	movq	%r8, 56(%rsp)
	leaq	(%rdi,%rdx), %r10
	movq	%r9, 48(%rsp)
	movb	%r11b, 40(%rsp)
	movq	%r10, 32(%rsp)
	call	memset@PLT
	movq	32(%rsp), %r10
	movq	48(%rsp), %r9
	movzbl	40(%rsp), %r11d
	movq	56(%rsp), %r8
	cmpq	%r10, %r9
	je	.L450
	movq	648(%rbx), %rax
	movq	%r10, 616(%rbx)
	subq	%r8, %rax
	cmpq	%r14, %rax
	jnb	.L454
.L591:
	movl	(%rsp), %eax
	testl	%eax, %eax
	js	.L455
.L446:
	movq	%r14, %rdi
	movb	%r11b, 40(%rsp)
	call	_Znwm@PLT
	xorl	%esi, %esi
	movq	%r14, %rdx
	leaq	(%rax,%r14), %r8
	movq	%rax, %rdi
	movq	%r8, 32(%rsp)
	call	memset@PLT
	movq	32(%rsp), %r8
	movq	648(%rbx), %rsi
	movq	%rax, %rdi
	movq	632(%rbx), %rax
	movzbl	40(%rsp), %r11d
	movq	%rdi, 632(%rbx)
	testq	%rax, %rax
	movq	%r8, 640(%rbx)
	movq	%r8, 648(%rbx)
	je	.L457
	subq	%rax, %rsi
	movq	%rax, %rdi
	movb	%r11b, 32(%rsp)
	call	_ZdlPvm@PLT
	movzbl	32(%rsp), %r11d
	jmp	.L457
	.p2align 4,,10
	.p2align 3
.L525:
	addq	$4, %rcx
	xorl	%r11d, %r11d
	cmpq	%r14, %rcx
	jne	.L479
.L480:
	movq	640(%rbx), %rdx
	movq	8(%rsp), %rax
	subq	%rax, %rdx
	jne	.L598
.L481:
	movq	400(%rbx), %rcx
	movl	%r12d, %eax
	subl	16(%rbx), %eax
	cltq
	movl	$-1, (%rcx,%rax,4)
	movq	424(%rbx), %rax
	subl	16(%rbx), %r12d
	movslq	%r12d, %r12
	movl	$0, (%rax,%r12,4)
	testb	%r11b, %r11b
	je	.L482
	movq	(%rsp), %rax
	testl	%eax, %eax
	jle	.L483
	subl	$1, %eax
	movq	608(%rbx), %rsi
	movq	%rax, %rdi
	leaq	4(,%rax,4), %r8
	xorl	%eax, %eax
	.p2align 4,,10
	.p2align 3
.L485:
	movl	(%rsi,%rax), %edx
	cmpl	$-1, %edx
	je	.L484
	movl	0(%r13,%rax), %r9d
	subl	16(%rbx), %r9d
	shrl	$2, %edx
	movslq	%r9d, %r9
	movl	%edx, (%rcx,%r9,4)
	movq	584(%rbx), %rdx
	movl	(%rsi,%rax), %r9d
	movslq	(%rdx,%rax), %rdx
	shrl	$2, %r9d
	movl	0(%r13,%rdx,4), %edx
	subl	16(%rbx), %edx
	movslq	%edx, %rdx
	movl	%r9d, (%rcx,%rdx,4)
.L484:
	addq	$4, %rax
	cmpq	%r8, %rax
	jne	.L485
	cmpq	$2, 16(%rsp)
	jbe	.L599
.L500:
	leaq	24(%rbx), %rax
	movq	16(%rsp), %rdx
	movq	24(%rsp), %r14
	movl	$2, %r15d
	movq	.LC5(%rip), %xmm1
	movq	%rax, 32(%rsp)
	leaq	376(%rbx), %rax
	movq	%rax, 40(%rsp)
	movl	(%rsp), %eax
	movl	%eax, 8(%rsp)
	jmp	.L496
	.p2align 4,,10
	.p2align 3
.L603:
	cmpl	%r8d, (%r9,%rcx,4)
	jne	.L533
	movq	632(%rbx), %r9
	addq	%rcx, %r9
	cmpb	$0, (%r9)
	jne	.L533
	cmpl	$2, 8(%rsp)
	jle	.L533
	movq	608(%rbx), %r12
	leal	0(,%r13,4), %r10d
	andl	$1073741823, %r13d
	leaq	0(%r13,%r13,2), %r13
	addq	%r12, %rax
	movl	(%rax), %ebp
	movl	%ebp, (%rsi,%r13,4)
	cmpl	$-1, %ebp
	je	.L494
	movl	%ebp, %r13d
	andl	$3, %ebp
	shrl	$2, %r13d
	leaq	0(%r13,%r13,2), %r13
	leaq	(%rsi,%r13,4), %r13
	movl	%r10d, 0(%r13,%rbp,4)
.L494:
	movl	%r10d, %ebp
	movl	(%r12,%rcx,4), %ecx
	leal	1(%r10), %r12d
	shrl	$2, %ebp
	leaq	0(%rbp,%rbp,2), %rbp
	movl	%ecx, 4(%rsi,%rbp,4)
	cmpl	$-1, %ecx
	je	.L495
	movl	%ecx, %ebp
	andl	$3, %ecx
	shrl	$2, %ebp
	leaq	0(%rbp,%rbp,2), %rbp
	leaq	(%rsi,%rbp,4), %rsi
	movl	%r12d, (%rsi,%rcx,4)
.L495:
	addl	$2, %r10d
	subl	$1, 8(%rsp)
	movl	%r10d, (%rax)
	movl	%r8d, (%rdi)
	movb	$1, (%r9)
	.p2align 4,,10
	.p2align 3
.L491:
	addq	$3, %r15
	cmpq	%rdx, %r15
	jnb	.L600
.L496:
	movq	-8(%r14,%r15,4), %xmm0
	movq	32(%rbx), %r13
	movl	-8(%r14,%r15,4), %r8d
	movl	-4(%r14,%r15,4), %r9d
	movl	(%r14,%r15,4), %ebp
	pextrd	$1, %xmm0, %r12d
	movd	%xmm0, %eax
	movq	%r13, %rcx
	cmpq	40(%rbx), %r13
	je	.L601
.L487:
	movq	24(%rbx), %rsi
	leaq	(%rcx,%rcx,2), %rdi
	addq	$1, %rcx
	movq	%rcx, 32(%rbx)
	movq	384(%rbx), %rcx
	leaq	(%rsi,%rdi,4), %rsi
	movl	%ebp, 8(%rsi)
	movq	%xmm0, (%rsi)
	cmpq	%rcx, 392(%rbx)
	je	.L602
.L488:
	movq	376(%rbx), %rsi
	leaq	(%rcx,%rcx,2), %rdi
	addq	$1, %rcx
	movq	400(%rbx), %r10
	movq	%rcx, 384(%rbx)
	movq	424(%rbx), %rcx
	leaq	(%rsi,%rdi,4), %rdi
	movq	%xmm1, (%rdi)
	movl	$-1, 8(%rdi)
	movl	%eax, %edi
	subl	16(%rbx), %edi
	movslq	%edi, %rdi
	addl	$1, (%rcx,%rdi,4)
	movl	%eax, %edi
	subl	16(%rbx), %edi
	movslq	%edi, %rdi
	movl	%r13d, (%r10,%rdi,4)
	cmpl	%eax, %r12d
	je	.L489
	movl	%r12d, %edi
	subl	16(%rbx), %edi
	movslq	%edi, %rdi
	addl	$1, (%rcx,%rdi,4)
	movl	%r12d, %edi
	subl	16(%rbx), %edi
	movslq	%edi, %rdi
	movl	%r13d, (%r10,%rdi,4)
.L489:
	cmpl	%ebp, %r8d
	je	.L490
	cmpl	%ebp, %r9d
	je	.L490
	movl	%ebp, %edi
	subl	16(%rbx), %edi
	movslq	%edi, %rdi
	addl	$1, (%rcx,%rdi,4)
	movl	%ebp, %ecx
	subl	16(%rbx), %ecx
	movslq	%ecx, %rcx
	movl	%r13d, (%r10,%rcx,4)
.L490:
	testb	%r11b, %r11b
	je	.L491
	movl	16(%rbx), %edi
	movq	456(%rbx), %rcx
	movl	480(%rbx), %r8d
	subl	%edi, %eax
	cltq
	cmpl	%r8d, (%rcx,%rax,4)
	jne	.L527
	movq	560(%rbx), %r9
	movslq	(%r9,%rax,4), %rax
.L492:
	subl	%edi, %r12d
	subl	%edi, %ebp
	movslq	%ebp, %rbp
	movslq	%r12d, %r12
	movl	(%rcx,%rbp,4), %r9d
	cmpl	%r8d, (%rcx,%r12,4)
	jne	.L533
	movq	560(%rbx), %rdi
	movslq	(%rdi,%r12,4), %rcx
	movl	%ecx, %r10d
	orl	%eax, %r10d
	cmpl	%r9d, %r8d
	jne	.L529
	movl	(%rdi,%rbp,4), %r8d
.L493:
	testl	%r10d, %r10d
	js	.L533
	movq	584(%rbx), %r9
	salq	$2, %rax
	leaq	(%r9,%rax), %rdi
	cmpl	%ecx, (%rdi)
	je	.L603
.L533:
	addq	$3, %r15
	xorl	%r11d, %r11d
	cmpq	%rdx, %r15
	jb	.L496
.L600:
	testb	%r11b, %r11b
	je	.L502
	movq	(%rsp), %rax
	testl	%eax, %eax
	jle	.L503
	leal	-1(%rax), %edi
.L501:
	xorl	%edx, %edx
	xorl	%eax, %eax
	cmpl	$2, 8(%rsp)
	movq	632(%rbx), %rsi
	movq	$-1, %rcx
	jne	.L514
	jmp	.L509
	.p2align 4,,10
	.p2align 3
.L535:
	movq	%rcx, %rax
.L514:
	cmpb	$0, (%rsi,%rax)
	jne	.L511
	movq	608(%rbx), %rcx
	movl	(%rcx,%rdx), %ecx
	cmpl	$-1, %ecx
	je	.L511
	movl	%ecx, %r8d
	movq	376(%rbx), %r9
	andl	$3, %ecx
	shrl	$2, %r8d
	leaq	(%r8,%r8,2), %r8
	leaq	(%r9,%r8,4), %r8
	movl	$-1, (%r8,%rcx,4)
.L511:
	leaq	1(%rax), %rcx
	addq	$4, %rdx
	cmpq	%rdi, %rax
	jne	.L535
.L503:
	cmpq	$1073741824, 32(%rbx)
	setbe	%al
	addq	$88, %rsp
	.cfi_remember_state
	.cfi_def_cfa_offset 56
	popq	%rbx
	.cfi_def_cfa_offset 48
	popq	%rbp
	.cfi_def_cfa_offset 40
	popq	%r12
	.cfi_def_cfa_offset 32
	popq	%r13
	.cfi_def_cfa_offset 24
	popq	%r14
	.cfi_def_cfa_offset 16
	popq	%r15
	.cfi_def_cfa_offset 8
	ret
	.p2align 4,,10
	.p2align 3
.L520:
	.cfi_restore_state
	movl	%esi, %eax
	movl	%edi, %esi
	movl	$2, %edi
	jmp	.L470
.L604:
	movq	608(%rbx), %r8
	movl	(%r8,%rax,4), %edx
	movl	(%r8,%rcx,4), %r8d
	cmpl	$-1, %r8d
	je	.L508
	movl	%r8d, %ecx
	movq	376(%rbx), %r10
	movl	%r8d, %r9d
	shrl	$2, %ecx
	andl	$3, %r9d
	leaq	(%rcx,%rcx,2), %rcx
	leaq	(%r10,%rcx,4), %rcx
	movl	%edx, (%rcx,%r9,4)
.L508:
	cmpl	$-1, %edx
	je	.L506
	movl	%edx, %ecx
	movq	376(%rbx), %r11
	andl	$3, %edx
	shrl	$2, %ecx
	leaq	(%rcx,%rcx,2), %rcx
	leaq	(%r11,%rcx,4), %rcx
	movl	%r8d, (%rcx,%rdx,4)
.L506:
	movslq	%eax, %rcx
.L505:
	leaq	1(%rax), %rdx
	cmpq	%rdi, %rax
	je	.L503
	movq	%rdx, %rax
.L509:
	cmpb	$0, (%rsi,%rax)
	jne	.L505
	testl	%ecx, %ecx
	js	.L506
	jmp	.L604
	.p2align 4,,10
	.p2align 3
.L602:
	movq	40(%rsp), %rdi
	movl	$1, %esi
	movq	%rdx, 64(%rsp)
	movb	%r11b, 56(%rsp)
	movl	%eax, 48(%rsp)
	movl	%r9d, 24(%rsp)
	movl	%r8d, 16(%rsp)
	call	_ZN6Engine10LargeArrayIN3Qor11DecalSystem17MinimizerTopology13TriangleLinksEE4GrowEm
	movq	384(%rbx), %rcx
	movq	64(%rsp), %rdx
	movzbl	56(%rsp), %r11d
	movl	48(%rsp), %eax
	movq	.LC5(%rip), %xmm1
	movl	24(%rsp), %r9d
	movl	16(%rsp), %r8d
	jmp	.L488
	.p2align 4,,10
	.p2align 3
.L601:
	movq	32(%rsp), %rdi
	movl	$1, %esi
	movq	%rdx, 72(%rsp)
	movb	%r11b, 64(%rsp)
	movl	%r9d, 24(%rsp)
	movl	%r8d, 16(%rsp)
	movq	%xmm0, 56(%rsp)
	movd	%xmm0, 48(%rsp)
	call	_ZN6Engine10LargeArrayIN3Qor11DecalSystem15TriangleCornersEE4GrowEm
	movq	32(%rbx), %rcx
	movl	48(%rsp), %eax
	movq	72(%rsp), %rdx
	movzbl	64(%rsp), %r11d
	movq	.LC5(%rip), %xmm1
	movq	56(%rsp), %xmm0
	movl	24(%rsp), %r9d
	movl	16(%rsp), %r8d
	jmp	.L487
	.p2align 4,,10
	.p2align 3
.L482:
	cmpq	$2, 16(%rsp)
	ja	.L500
.L502:
	addq	$88, %rsp
	.cfi_remember_state
	.cfi_def_cfa_offset 56
	xorl	%eax, %eax
	popq	%rbx
	.cfi_def_cfa_offset 48
	popq	%rbp
	.cfi_def_cfa_offset 40
	popq	%r12
	.cfi_def_cfa_offset 32
	popq	%r13
	.cfi_def_cfa_offset 24
	popq	%r14
	.cfi_def_cfa_offset 16
	popq	%r15
	.cfi_def_cfa_offset 8
	ret
	.p2align 4,,10
	.p2align 3
.L595:
	.cfi_restore_state
	movq	632(%rbx), %rax
	movq	%rax, 8(%rsp)
	jmp	.L475
	.p2align 4,,10
	.p2align 3
.L590:
	movq	%r14, %rax
	shrq	$61, %rax
	jne	.L455
	leaq	0(,%r14,4), %rdx
	movb	%r11b, 40(%rsp)
	movq	%rdx, %rdi
	movq	%rdx, 32(%rsp)
	call	_Znwm@PLT
	movq	32(%rsp), %rdx
	movl	$255, %esi
	movq	%rax, %rdi
	leaq	(%rax,%rdx), %r8
	movq	%r8, 32(%rsp)
	call	memset@PLT
	movq	32(%rsp), %r8
	movq	624(%rbx), %rsi
	movq	%rax, %rdi
	movq	608(%rbx), %rax
	movzbl	40(%rsp), %r11d
	movq	%rdi, 608(%rbx)
	testq	%rax, %rax
	movq	%r8, 616(%rbx)
	movq	%r8, 624(%rbx)
	je	.L445
	subq	%rax, %rsi
	movq	%rax, %rdi
	movb	%r11b, 32(%rsp)
	call	_ZdlPvm@PLT
	movzbl	32(%rsp), %r11d
.L445:
	movq	632(%rbx), %r8
	movq	648(%rbx), %rax
	subq	%r8, %rax
	cmpq	%r14, %rax
	jb	.L446
	movq	640(%rbx), %rdi
	movq	%rdi, %rdx
	subq	%r8, %rdx
	cmpq	%r14, %rdx
	jb	.L458
.L459:
	leaq	(%r8,%r14), %r9
	xorl	%esi, %esi
	movq	%r14, %rdx
	movq	%r8, %rdi
	movb	%r11b, 40(%rsp)
	movq	%r9, 32(%rsp)
	call	memset@PLT
	movq	32(%rsp), %r9
	movzbl	40(%rsp), %r11d
	cmpq	640(%rbx), %r9
	je	.L457
	movq	%r9, 640(%rbx)
	jmp	.L457
	.p2align 4,,10
	.p2align 3
.L589:
	movq	600(%rbx), %rdi
	movabsq	$2305843009213693951, %rsi
	subq	%rax, %rsi
	movq	%rsi, %r9
	subq	%r8, %rdi
	movq	%r14, %rsi
	subq	%rax, %rsi
	sarq	$2, %rdi
	cmpq	%rsi, %rdi
	jb	.L431
	movl	$0, (%r8)
	leaq	4(%r8), %rdi
	subq	$1, %rsi
	je	.L432
	leaq	(%rdi,%rsi,4), %rax
	xorl	%esi, %esi
	movb	%r11b, 40(%rsp)
	subq	%r8, %rax
	leaq	-4(%rax), %rdx
	movq	%rdx, 32(%rsp)
	call	memset@PLT
	movq	32(%rsp), %rdx
	movzbl	40(%rsp), %r11d
	movq	%rax, %rdi
	addq	%rdx, %rdi
.L432:
	movq	%rdi, 592(%rbx)
	jmp	.L433
	.p2align 4,,10
	.p2align 3
.L598:
	xorl	%esi, %esi
	movq	%rax, %rdi
	movb	%r11b, 32(%rsp)
	call	memset@PLT
	movzbl	32(%rsp), %r11d
	jmp	.L481
.L471:
	movq	424(%rbx), %rdi
	movl	%esi, %eax
	subl	16(%rbx), %eax
	cltq
	subl	$1, (%rdi,%rax,4)
	movl	%esi, %eax
	xorl	%edi, %edi
	jmp	.L473
.L431:
	cmpq	%rsi, %r9
	jb	.L605
	cmpq	%rsi, %rax
	jb	.L517
	movabsq	$9223372036854775804, %rcx
	leaq	(%rax,%rax), %rdi
	movq	%rcx, 32(%rsp)
	cmpq	%rax, %rdi
	jnb	.L435
.L436:
	movq	32(%rsp), %rdi
	movq	%rdx, 56(%rsp)
	movq	%rsi, 48(%rsp)
	movb	%r11b, 40(%rsp)
	call	_Znwm@PLT
	movq	56(%rsp), %rdx
	movq	48(%rsp), %rsi
	movzbl	40(%rsp), %r11d
	movq	%rax, %r8
	addq	%rax, %rdx
	subq	$1, %rsi
	movl	$0, (%rdx)
	je	.L440
	leaq	4(%rdx), %rdi
	leaq	0(,%rsi,4), %rdx
	xorl	%esi, %esi
	movb	%r11b, 40(%rsp)
	movq	%rax, 48(%rsp)
	call	memset@PLT
	movzbl	40(%rsp), %r11d
	movq	48(%rsp), %r8
.L440:
	movq	584(%rbx), %r9
	movq	592(%rbx), %rdx
	subq	%r9, %rdx
	testq	%rdx, %rdx
	jg	.L606
	testq	%r9, %r9
	jne	.L607
.L442:
	leaq	(%r8,%r14,4), %rax
	movq	%r8, 584(%rbx)
	movq	%rax, 592(%rbx)
	movq	32(%rsp), %rax
	addq	%rax, %r8
	movq	%r8, 600(%rbx)
	jmp	.L433
.L593:
	leaq	(%rdi,%rdx), %r14
	xorl	%esi, %esi
	movb	%r11b, 32(%rsp)
	call	memset@PLT
	movzbl	32(%rsp), %r11d
	movq	%r14, %rdi
	jmp	.L462
.L517:
	movq	%r14, %rdi
.L435:
	movabsq	$2305843009213693951, %rax
	cmpq	%rax, %rdi
	cmova	%rax, %rdi
	leaq	0(,%rdi,4), %rax
	movq	%rax, 32(%rsp)
	jmp	.L436
.L527:
	movq	$-1, %rax
	jmp	.L492
.L529:
	movl	$-1, %r8d
	jmp	.L493
.L523:
	movl	$-1, %eax
	jmp	.L476
.L460:
	testq	%r14, %r14
	jne	.L459
.L515:
	cmpq	%r8, %rdi
	je	.L464
	movq	%r8, 640(%rbx)
	jmp	.L464
.L597:
	cmpq	%r9, %rdi
	je	.L453
	movq	%rdi, 616(%rbx)
.L453:
	movq	640(%rbx), %rdi
	jmp	.L515
.L588:
	movl	$1, %r11d
	jmp	.L427
.L592:
	movq	%r8, %rdi
	xorl	%esi, %esi
	movb	%r11b, 32(%rsp)
	call	memset@PLT
	movq	640(%rbx), %rdi
	movq	632(%rbx), %r8
	movzbl	32(%rsp), %r11d
	jmp	.L461
.L483:
	cmpq	$2, 16(%rsp)
	ja	.L500
	jmp	.L503
.L606:
	movq	%r9, %rsi
	movq	%r8, %rdi
	movb	%r11b, 48(%rsp)
	movq	%r9, 40(%rsp)
	call	memmove@PLT
	movq	40(%rsp), %r9
	movq	600(%rbx), %rsi
	movzbl	48(%rsp), %r11d
	movq	%rax, %r8
	subq	%r9, %rsi
.L441:
	movq	%r9, %rdi
	movq	%r8, 48(%rsp)
	movb	%r11b, 40(%rsp)
	call	_ZdlPvm@PLT
	movq	48(%rsp), %r8
	movzbl	40(%rsp), %r11d
	jmp	.L442
.L599:
	movl	(%rsp), %eax
	movl	%eax, 8(%rsp)
	jmp	.L501
.L607:
	movq	600(%rbx), %rsi
	subq	%r9, %rsi
	jmp	.L441
.L605:
	leaq	.LC1(%rip), %rdi
	call	_ZSt20__throw_length_errorPKc@PLT
.L455:
	leaq	.LC8(%rip), %rdi
	call	_ZSt20__throw_length_errorPKc@PLT
	.cfi_endproc
.LFE4544:
	.size	_ZN3Qor11DecalSystem17MinimizerTopology13ReplaceLinkedEiSt4spanIKiLm18446744073709551615EES4_S4_, .-_ZN3Qor11DecalSystem17MinimizerTopology13ReplaceLinkedEiSt4spanIKiLm18446744073709551615EES4_S4_
	.align 2
	.p2align 4
	.globl	_ZN3Qor11DecalSystem17MinimizerTopology12RemoveByWalkEibRNS0_21ObsoleteVertexRemoverE
	.type	_ZN3Qor11DecalSystem17MinimizerTopology12RemoveByWalkEibRNS0_21ObsoleteVertexRemoverE, @function
_ZN3Qor11DecalSystem17MinimizerTopology12RemoveByWalkEibRNS0_21ObsoleteVertexRemoverE:
.LFB4518:
	.cfi_startproc
	pushq	%r15
	.cfi_def_cfa_offset 16
	.cfi_offset 15, -16
	movl	%esi, %eax
	pushq	%r14
	.cfi_def_cfa_offset 24
	.cfi_offset 14, -24
	pushq	%r13
	.cfi_def_cfa_offset 32
	.cfi_offset 13, -32
	pushq	%r12
	.cfi_def_cfa_offset 40
	.cfi_offset 12, -40
	pushq	%rbp
	.cfi_def_cfa_offset 48
	.cfi_offset 6, -48
	pushq	%rbx
	.cfi_def_cfa_offset 56
	.cfi_offset 3, -56
	subq	$168, %rsp
	.cfi_def_cfa_offset 224
	subl	16(%rdi), %eax
	movl	%edx, 88(%rsp)
	movq	424(%rdi), %rdx
	cltq
	movq	%rcx, 72(%rsp)
	movl	(%rdx,%rax,4), %r13d
	movq	400(%rdi), %rdx
	movslq	(%rdx,%rax,4), %rax
	movl	%eax, 40(%rsp)
	cmpl	$1, %r13d
	jle	.L611
	cmpl	$-1, %eax
	je	.L611
	movq	24(%rdi), %r12
	leaq	(%rax,%rax,2), %rax
	movq	%rdi, %rbx
	movl	%esi, %r15d
	leaq	0(,%rax,4), %r10
	leaq	(%r12,%r10), %rbp
	cmpl	0(%rbp), %esi
	je	.L739
	cmpl	4(%rbp), %esi
	je	.L740
	cmpl	8(%rbp), %esi
	jne	.L611
	movl	$2, %ecx
	xorl	%r9d, %r9d
	movl	$2, %r11d
.L612:
	movslq	%r13d, %rax
	movq	496(%rbx), %rsi
	movq	%rax, 64(%rsp)
	addq	%rax, %rax
	movq	%rax, 48(%rsp)
	leaq	1(%rax), %r14
	movq	488(%rbx), %rax
	movq	%rsi, %rdx
	subq	%rax, %rdx
	movq	%rax, (%rsp)
	movq	%rdx, %rax
	sarq	$2, %rax
	cmpq	%r14, %rax
	jb	.L614
	movq	536(%rbx), %rax
	movq	%rax, 24(%rsp)
	movq	512(%rbx), %rax
	movq	%rax, 16(%rsp)
.L615:
	movl	480(%rbx), %eax
	leal	1(%rax), %r10d
	movq	456(%rbx), %rax
	movl	%r10d, 480(%rbx)
	movq	%rax, 8(%rsp)
	testl	%r10d, %r10d
	jne	.L652
	movq	464(%rbx), %rdx
	cmpq	%rax, %rdx
	je	.L654
	movq	%rax, %rdi
	subq	%rax, %rdx
	xorl	%esi, %esi
	movl	%r9d, 80(%rsp)
	movl	%ecx, 56(%rsp)
	movl	%r11d, 32(%rsp)
	call	memset@PLT
	movl	32(%rsp), %r11d
	movl	56(%rsp), %ecx
	movl	80(%rsp), %r9d
.L654:
	movl	$1, 480(%rbx)
	movl	$1, %r10d
.L652:
	movl	16(%rbx), %eax
	movl	40(%rsp), %edi
	movl	%eax, 32(%rsp)
	movslq	%r9d, %rax
	leal	(%rcx,%rdi,4), %edx
	cmpl	0(%rbp,%rax,4), %r15d
	je	.L611
	leaq	_ZN3Qor11DecalSystem12_GLOBAL__N_1L9kPreviousE(%rip), %r14
	movslq	%r11d, %rax
	movslq	(%r14,%rax,4), %rax
	cmpl	0(%rbp,%rax,4), %r15d
	je	.L611
	movl	%r13d, 80(%rsp)
	movq	64(%rsp), %rsi
	movl	%edi, %r8d
	movl	%edi, %ebp
	movl	%edx, 92(%rsp)
	movl	%edx, %eax
	.p2align 4,,10
	.p2align 3
.L657:
	movl	%eax, %ecx
	leal	1(%rsi), %edi
	andl	$3, %eax
	movl	32(%rsp), %r13d
	shrl	$2, %ecx
	movl	%edi, 56(%rsp)
	leaq	_ZN3Qor11DecalSystem12_GLOBAL__N_1L5kNextE(%rip), %rdi
	movl	%ecx, %edx
	movslq	(%rdi,%rax,4), %rdi
	leaq	(%rdx,%rdx,2), %rdx
	salq	$2, %rdx
	leaq	(%r12,%rdx), %r11
	movl	(%r11,%rdi,4), %r9d
	subl	%r13d, %r9d
	movq	8(%rsp), %r13
	movslq	%r9d, %r9
	leaq	0(%r13,%r9,4), %r9
	movl	(%r9), %r13d
	movl	%r10d, (%r9)
	cmpl	%r13d, %r10d
	je	.L611
	movl	(%r11,%rdi,4), %r9d
	movq	(%rsp), %r13
	movl	%r9d, 0(%r13,%rsi,4)
	movq	16(%rsp), %r9
	movq	24(%rsp), %r13
	movl	%ecx, (%r9,%rsi,4)
	movq	376(%rbx), %r9
	addq	%r9, %rdx
	cmpl	%ecx, %r8d
	cmovl	%ecx, %r8d
	cmpl	%ecx, %ebp
	movl	(%rdx,%rdi,4), %edi
	cmovg	%ecx, %ebp
	movslq	(%r14,%rax,4), %rcx
	movl	%edi, 0(%r13,%rsi,4)
	movl	(%rdx,%rcx,4), %eax
	cmpl	$-1, %eax
	je	.L655
	movl	%eax, %edx
	movl	%eax, %edi
	shrl	$2, %edx
	andl	$3, %edi
	movl	%edx, %ecx
	leaq	(%rcx,%rcx,2), %rcx
	leaq	(%r12,%rcx,4), %rcx
	cmpl	(%rcx,%rdi,4), %r15d
	je	.L823
.L611:
	movl	$2, %eax
.L809:
	addq	$168, %rsp
	.cfi_remember_state
	.cfi_def_cfa_offset 56
	popq	%rbx
	.cfi_def_cfa_offset 48
	popq	%rbp
	.cfi_def_cfa_offset 40
	popq	%r12
	.cfi_def_cfa_offset 32
	popq	%r13
	.cfi_def_cfa_offset 24
	popq	%r14
	.cfi_def_cfa_offset 16
	popq	%r15
	.cfi_def_cfa_offset 8
	ret
	.p2align 4,,10
	.p2align 3
.L823:
	.cfi_restore_state
	movslq	(%r14,%rdi,4), %rdi
	cmpl	%r15d, (%rcx,%rdi,4)
	je	.L611
	cmpl	$3, %eax
	je	.L611
	cmpl	%edx, 40(%rsp)
	je	.L656
	addq	$1, %rsi
	cmpq	%rsi, 48(%rsp)
	jne	.L657
	jmp	.L611
	.p2align 4,,10
	.p2align 3
.L739:
	xorl	%ecx, %ecx
	movl	$1, %r9d
	xorl	%r11d, %r11d
	jmp	.L612
	.p2align 4,,10
	.p2align 3
.L614:
	movq	504(%rbx), %rdi
	movq	%r14, %rbp
	movabsq	$2305843009213693951, %r8
	subq	%rax, %rbp
	subq	%rax, %r8
	subq	%rsi, %rdi
	sarq	$2, %rdi
	cmpq	%rbp, %rdi
	jnb	.L824
	cmpq	%rbp, %r8
	jb	.L631
	leaq	(%rax,%rax), %rsi
	cmpq	%rbp, %rax
	movq	%r10, 56(%rsp)
	movq	%rsi, %rax
	movl	%r9d, 32(%rsp)
	cmovb	%r14, %rax
	movl	%ecx, 24(%rsp)
	movl	%r11d, 16(%rsp)
	salq	$2, %rax
	movq	%rdx, 8(%rsp)
	movq	%rax, %rdi
	movq	%rax, (%rsp)
	call	_Znwm@PLT
	movq	8(%rsp), %rdx
	movl	16(%rsp), %r11d
	movl	24(%rsp), %ecx
	movl	32(%rsp), %r9d
	movq	%rax, %r12
	addq	%rax, %rdx
	subq	$1, %rbp
	movq	56(%rsp), %r10
	movl	$0, (%rdx)
	je	.L624
	leaq	4(%rdx), %rdi
	xorl	%esi, %esi
	movq	%r10, 32(%rsp)
	leaq	0(,%rbp,4), %rdx
	movl	%r9d, 24(%rsp)
	movl	%ecx, 16(%rsp)
	movl	%r11d, 8(%rsp)
	call	memset@PLT
	movl	8(%rsp), %r11d
	movl	16(%rsp), %ecx
	movl	24(%rsp), %r9d
	movq	32(%rsp), %r10
.L624:
	movq	488(%rbx), %rbp
	movq	496(%rbx), %rdx
	subq	%rbp, %rdx
	testq	%rdx, %rdx
	jg	.L825
	testq	%rbp, %rbp
	jne	.L826
.L626:
	leaq	(%r12,%r14,4), %rax
	movq	%r12, 488(%rbx)
	movq	%rax, 496(%rbx)
	movq	(%rsp), %rax
	addq	%rax, %r12
	movq	%r12, 504(%rbx)
.L618:
	movq	520(%rbx), %rdx
	movq	512(%rbx), %rax
	movq	%rdx, %rbp
	movq	%rax, 16(%rsp)
	subq	%rax, %rbp
	movq	%rbp, %rax
	sarq	$2, %rax
	cmpq	%r14, %rax
	jb	.L827
	cmpq	%rax, %r14
	jnb	.L630
	movq	16(%rsp), %rax
	leaq	(%rax,%r14,4), %rax
	cmpq	%rax, %rdx
	je	.L630
	movq	%rax, 520(%rbx)
.L630:
	movq	544(%rbx), %rdx
	movq	536(%rbx), %rax
	movq	%rdx, %rbp
	movq	%rax, 24(%rsp)
	subq	%rax, %rbp
	movq	%rbp, %rax
	sarq	$2, %rax
	cmpq	%r14, %rax
	jb	.L828
	movq	488(%rbx), %rsi
	movq	24(%rbx), %r12
	movq	%rsi, (%rsp)
	cmpq	%rax, %r14
	jb	.L650
.L651:
	leaq	(%r12,%r10), %rbp
	jmp	.L615
	.p2align 4,,10
	.p2align 3
.L655:
	cmpb	$0, 88(%rsp)
	movl	80(%rsp), %r13d
	movl	92(%rsp), %edx
	jne	.L611
	movl	%edx, %eax
	andl	$3, %edx
	movl	(%r11,%rcx,4), %edi
	shrl	$2, %eax
	leaq	(%rax,%rax,2), %rax
	leaq	(%r9,%rax,4), %rax
	movl	(%rax,%rdx,4), %edx
	cmpl	$-1, %edx
	je	.L746
	movl	%edx, %esi
	leaq	_ZN3Qor11DecalSystem12_GLOBAL__N_1L5kNextE(%rip), %r14
	andl	$3, %edx
	shrl	$2, %esi
	movslq	(%r14,%rdx,4), %rdx
	movl	%esi, %eax
	leaq	(%rax,%rax,2), %rax
	movq	%rdx, %rcx
	leaq	(%r12,%rax,4), %rax
	cmpl	(%rax,%rdx,4), %r15d
	jne	.L611
	movslq	(%r14,%rdx,4), %rdx
	cmpl	(%rax,%rdx,4), %r15d
	je	.L611
	leal	(%rcx,%rsi,4), %ecx
	cmpl	$-1, %ecx
	je	.L746
	cmpl	$3, %ecx
	je	.L611
	movl	56(%rsp), %r14d
	movl	%r14d, %eax
	subl	%r13d, %eax
	cmpl	%eax, %r13d
	je	.L611
	movq	64(%rsp), %rax
	leal	-1(%r13), %edx
	movl	%r13d, 40(%rsp)
	movl	%edi, 48(%rsp)
	movslq	%edx, %rdx
	leaq	-2(%rax), %rsi
	leal	-1(%r13,%r13), %eax
	movq	%rbx, 80(%rsp)
	subl	%r14d, %eax
	subq	%rax, %rsi
	movq	%rsi, %r13
	jmp	.L675
	.p2align 4,,10
	.p2align 3
.L829:
	movl	%ecx, %edi
	leaq	_ZN3Qor11DecalSystem12_GLOBAL__N_1L5kNextE(%rip), %rbx
	andl	$3, %ecx
	shrl	$2, %edi
	movslq	(%rbx,%rcx,4), %rcx
	movl	%edi, %eax
	leaq	(%rax,%rax,2), %rax
	movq	%rcx, %rsi
	leaq	(%r12,%rax,4), %rax
	cmpl	(%rax,%rcx,4), %r15d
	jne	.L611
	movslq	(%rbx,%rcx,4), %rcx
	cmpl	(%rax,%rcx,4), %r15d
	je	.L611
	leal	(%rsi,%rdi,4), %ecx
	cmpl	$-1, %ecx
	je	.L818
	cmpl	$3, %ecx
	je	.L611
	subq	$1, %rdx
	cmpq	%r13, %rdx
	je	.L611
.L675:
	movl	%ecx, %esi
	leaq	_ZN3Qor11DecalSystem12_GLOBAL__N_1L5kNextE(%rip), %rbx
	andl	$3, %ecx
	movl	%edx, %r14d
	shrl	$2, %esi
	movslq	(%rbx,%rcx,4), %rdi
	movl	32(%rsp), %ebx
	movl	%esi, %eax
	leaq	(%rax,%rax,2), %rax
	salq	$2, %rax
	leaq	(%r12,%rax), %r11
	movl	(%r11,%rdi,4), %r8d
	subl	%ebx, %r8d
	movq	8(%rsp), %rbx
	movslq	%r8d, %r8
	leaq	(%rbx,%r8,4), %r8
	movl	(%r8), %ebx
	movl	%r10d, (%r8)
	cmpl	%ebx, %r10d
	je	.L611
	movl	(%r11,%rdi,4), %r8d
	movq	(%rsp), %rbx
	addq	%r9, %rax
	cmpl	%esi, %ebp
	cmovg	%esi, %ebp
	movl	%r8d, (%rbx,%rdx,4)
	movq	16(%rsp), %rbx
	movl	%esi, (%rbx,%rdx,4)
	movq	24(%rsp), %rbx
	movl	(%rax,%rdi,4), %edi
	movl	%edi, (%rbx,%rdx,4)
	movl	(%rax,%rcx,4), %ecx
	cmpl	$-1, %ecx
	jne	.L829
.L818:
	movl	40(%rsp), %r13d
	movl	48(%rsp), %edi
	movq	80(%rsp), %rbx
.L674:
	movl	56(%rsp), %esi
	movl	%esi, %eax
	subl	%r14d, %eax
	cmpl	%r13d, %eax
	jne	.L611
	movl	32(%rsp), %ecx
	movl	%edi, %eax
	subl	%ecx, %eax
	movq	8(%rsp), %rcx
	cltq
	leaq	(%rcx,%rax,4), %rax
	movl	(%rax), %ecx
	movl	%r10d, (%rax)
	cmpl	%r10d, %ecx
	je	.L611
	movslq	%esi, %rax
	movq	(%rsp), %rsi
	movq	16(%rsp), %rcx
	salq	$2, %rdx
	leal	1(%r13), %r12d
	movl	%edi, (%rsi,%rax,4)
	movq	24(%rsp), %rdi
	addq	%rdx, %rsi
	movl	$-1, (%rcx,%rax,4)
	addq	%rdx, %rcx
	movl	$-1, (%rdi,%rax,4)
	addq	%rdx, %rdi
	movq	%rsi, (%rsp)
	movq	%rcx, 16(%rsp)
	movq	%rdi, 24(%rsp)
	.p2align 4,,10
	.p2align 3
.L659:
	movq	(%rsp), %rax
	movslq	%r12d, %rsi
	movl	%r12d, 152(%rsp)
	movq	%rax, 128(%rsp)
	movq	16(%rsp), %rax
	movq	%rax, 136(%rsp)
	movq	24(%rsp), %rax
	movq	%rsi, 24(%rsp)
	movq	%rax, 144(%rsp)
	movl	88(%rsp), %eax
	movb	%al, 156(%rsp)
	testb	%al, %al
	je	.L679
	leaq	112(%rsp), %rax
	movq	%rax, 8(%rsp)
.L692:
	movl	%ebp, %esi
	movq	%rbx, %rdi
	call	_ZNK3Qor11DecalSystem17MinimizerTopology6NormalEi@PLT
	movss	.LC10(%rip), %xmm2
	movss	_ZN3Qor11DecalSystem19DecalsMeshMinimizer29s_CurrentMaximumRelativeErrorE(%rip), %xmm3
	movq	%xmm0, 112(%rsp)
	movss	112(%rsp), %xmm0
	movss	%xmm1, 120(%rsp)
	movss	_ZN3Qor11DecalSystem19DecalsMeshMinimizer29s_CurrentMaximumAbsoluteErrorE(%rip), %xmm1
	andps	%xmm2, %xmm0
	comiss	%xmm0, %xmm1
	jnb	.L680
	movaps	%xmm3, %xmm4
	mulss	%xmm0, %xmm4
	comiss	%xmm0, %xmm4
	jb	.L694
.L680:
	movss	116(%rsp), %xmm0
	andps	%xmm2, %xmm0
	comiss	%xmm0, %xmm1
	jnb	.L696
	movaps	%xmm3, %xmm4
	mulss	%xmm0, %xmm4
	comiss	%xmm0, %xmm4
	jb	.L694
.L696:
	movss	120(%rsp), %xmm0
	andps	%xmm2, %xmm0
	comiss	%xmm0, %xmm1
	jnb	.L698
	mulss	%xmm0, %xmm3
	comiss	%xmm0, %xmm3
	jb	.L694
.L698:
	movq	64(%rsp), %rax
	movq	736(%rbx), %rdi
	leaq	0(,%rax,4), %r13
	movq	752(%rbx), %rax
	movq	%r13, %rbp
	subq	%rdi, %rax
	cmpq	%r13, %rax
	jnb	.L830
	movq	%r13, %rdi
	call	_Znwm@PLT
	movq	16(%rsp), %rsi
	movq	%r13, %rdx
	movq	%rax, %rdi
	movq	%rax, %r14
	call	memmove@PLT
	movq	736(%rbx), %rdi
	testq	%rdi, %rdi
	je	.L702
	movq	752(%rbx), %rsi
	subq	%rdi, %rsi
	call	_ZdlPvm@PLT
.L702:
	leaq	(%r14,%r13), %r9
	movq	%r14, 736(%rbx)
	movq	%r9, 744(%rbx)
	movq	%r9, 752(%rbx)
.L703:
	cmpq	%r9, %r14
	je	.L709
	movq	%rbp, %rdx
	movq	%r9, %rsi
	movq	%r14, %rdi
	movq	%r9, 32(%rsp)
	sarq	$2, %rdx
	bsrq	%rdx, %rdx
	movslq	%edx, %rdx
	addq	%rdx, %rdx
	call	_ZSt16__introsort_loopIN9__gnu_cxx17__normal_iteratorIPiSt6vectorIiSaIiEEEElNS0_5__ops15_Iter_less_iterEEvT_S9_T0_T1_.isra.0
	cmpq	$64, %rbp
	movq	32(%rsp), %r9
	leaq	4(%r14), %rcx
	jle	.L710
	leaq	64(%r14), %r8
	movq	%rbx, 40(%rsp)
	movq	%rcx, %r13
	movq	%r14, %rbx
	movq	%r8, %rbp
	jmp	.L716
.L832:
	cmpq	%rbx, %r13
	je	.L712
	movq	%r13, %rdx
	movl	$4, %eax
	movq	%rbx, %rsi
	subq	%rbx, %rdx
	leaq	(%rbx,%rax), %rdi
	call	memmove@PLT
.L712:
	movl	%r14d, (%rbx)
.L713:
	addq	$4, %r13
	cmpq	%rbp, %r13
	je	.L831
.L716:
	movl	0(%r13), %r14d
	movq	%r13, %rsi
	cmpl	(%rbx), %r14d
	jl	.L832
	movl	-4(%r13), %edx
	leaq	-4(%r13), %rax
	cmpl	%r14d, %edx
	jle	.L714
	.p2align 4,,10
	.p2align 3
.L715:
	movl	%edx, 4(%rax)
	movq	%rax, %rsi
	movl	-4(%rax), %edx
	subq	$4, %rax
	cmpl	%edx, %r14d
	jl	.L715
.L714:
	movl	%r14d, (%rsi)
	jmp	.L713
	.p2align 4,,10
	.p2align 3
.L740:
	movl	$1, %ecx
	movl	$2, %r9d
	movl	$1, %r11d
	jmp	.L612
	.p2align 4,,10
	.p2align 3
.L824:
	movl	$0, (%rsi)
	leaq	4(%rsi), %rdi
	subq	$1, %rbp
	je	.L617
	leaq	(%rdi,%rbp,4), %rax
	movq	%r10, 24(%rsp)
	subq	%rsi, %rax
	xorl	%esi, %esi
	movl	%r9d, 16(%rsp)
	leaq	-4(%rax), %rbp
	movl	%ecx, 8(%rsp)
	movq	%rbp, %rdx
	movl	%r11d, (%rsp)
	call	memset@PLT
	movq	24(%rsp), %r10
	movl	16(%rsp), %r9d
	movq	%rax, %rdi
	movl	8(%rsp), %ecx
	movl	(%rsp), %r11d
	addq	%rbp, %rdi
.L617:
	movq	%rdi, 496(%rbx)
	jmp	.L618
	.p2align 4,,10
	.p2align 3
.L650:
	movq	24(%rsp), %rax
	leaq	(%rax,%r14,4), %rax
	cmpq	%rax, %rdx
	je	.L651
	movq	%rax, 544(%rbx)
	jmp	.L651
	.p2align 4,,10
	.p2align 3
.L827:
	movabsq	$2305843009213693951, %rsi
	movq	%r14, %r12
	subq	%rax, %rsi
	subq	%rax, %r12
	movq	%rsi, %rdi
	movq	528(%rbx), %rsi
	subq	%rdx, %rsi
	sarq	$2, %rsi
	cmpq	%r12, %rsi
	jb	.L628
	movl	$0, (%rdx)
	leaq	4(%rdx), %rdi
	subq	$1, %r12
	je	.L629
	leaq	(%rdi,%r12,4), %rax
	xorl	%esi, %esi
	movq	%r10, 32(%rsp)
	subq	%rdx, %rax
	movl	%r9d, 24(%rsp)
	leaq	-4(%rax), %rbp
	movl	%ecx, 8(%rsp)
	movq	%rbp, %rdx
	movl	%r11d, (%rsp)
	call	memset@PLT
	movq	32(%rsp), %r10
	movl	24(%rsp), %r9d
	movq	%rax, %rdi
	movl	8(%rsp), %ecx
	movl	(%rsp), %r11d
	addq	%rbp, %rdi
.L629:
	movq	%rdi, 520(%rbx)
	jmp	.L630
	.p2align 4,,10
	.p2align 3
.L828:
	movabsq	$2305843009213693951, %rsi
	movq	%r14, %r12
	subq	%rax, %rsi
	subq	%rax, %r12
	movq	%rsi, %rdi
	movq	552(%rbx), %rsi
	subq	%rdx, %rsi
	sarq	$2, %rsi
	cmpq	%r12, %rsi
	jb	.L641
	movl	$0, (%rdx)
	leaq	4(%rdx), %rdi
	subq	$1, %r12
	je	.L642
	leaq	(%rdi,%r12,4), %rax
	xorl	%esi, %esi
	movq	%r10, 56(%rsp)
	subq	%rdx, %rax
	movl	%r9d, 32(%rsp)
	leaq	-4(%rax), %rbp
	movl	%ecx, 8(%rsp)
	movq	%rbp, %rdx
	movl	%r11d, (%rsp)
	call	memset@PLT
	movq	56(%rsp), %r10
	movl	32(%rsp), %r9d
	movq	%rax, %rdi
	movl	8(%rsp), %ecx
	movl	(%rsp), %r11d
	addq	%rbp, %rdi
.L642:
	movq	24(%rbx), %r12
	movq	488(%rbx), %rax
	movq	%rdi, 544(%rbx)
	movq	%rax, (%rsp)
	leaq	(%r12,%r10), %rbp
	jmp	.L615
.L831:
	movq	40(%rsp), %rbx
	movq	32(%rsp), %r9
	movq	736(%rbx), %r14
	movq	744(%rbx), %rbp
	subq	%r14, %rbp
	cmpq	%r9, %r13
	je	.L709
	movq	%r13, %rcx
.L720:
	movl	(%rcx), %esi
	movl	-4(%rcx), %edx
	movq	%rcx, %rdi
	leaq	-4(%rcx), %rax
	cmpl	%edx, %esi
	jge	.L718
	.p2align 4,,10
	.p2align 3
.L719:
	movl	%edx, 4(%rax)
	movq	%rax, %rdi
	movl	-4(%rax), %edx
	subq	$4, %rax
	cmpl	%edx, %esi
	jl	.L719
.L718:
	addq	$4, %rcx
	movl	%esi, (%rdi)
	cmpq	%r9, %rcx
	jne	.L720
.L709:
	movq	%rbp, %rdx
	movq	%r14, %rsi
	movq	%rbx, %rdi
	sarq	$2, %rdx
	call	_ZNK3Qor11DecalSystem17MinimizerTopology15ReferenceNormalESt4spanIKiLm18446744073709551615EE@PLT
	movq	%xmm0, 112(%rsp)
	movss	%xmm1, 120(%rsp)
.L694:
	movq	(%rbx), %rsi
	movq	8(%rbx), %rdx
	movl	%r12d, %r8d
	movq	8(%rsp), %r9
	movq	(%rsp), %rcx
	movq	72(%rsp), %rdi
	call	_ZN3Qor11DecalSystem21ObsoleteVertexRemover10FillsAsFanESt4spanIKN3glm3vecILi3EfLNS3_9qualifierE0EEELm18446744073709551615EEPKiiRS7_@PLT
	testb	%al, %al
	jne	.L833
	movq	24(%rsp), %rax
	movq	72(%rsp), %r14
	leaq	0(,%rax,4), %rbp
	movq	72(%r14), %rdi
	movq	88(%r14), %rax
	movq	%rax, 32(%rsp)
	subq	%rdi, %rax
	cmpq	%rbp, %rax
	jnb	.L730
	movq	%rbp, %rdi
	call	_Znwm@PLT
	movq	(%rsp), %rsi
	movq	%rbp, %rdx
	movq	%rax, %rdi
	movq	%rax, %r12
	call	memmove@PLT
	movq	72(%r14), %rdi
	testq	%rdi, %rdi
	je	.L731
	movq	88(%r14), %rax
	movq	%rax, %rsi
	movq	%rax, 32(%rsp)
	subq	%rdi, %rsi
	call	_ZdlPvm@PLT
.L731:
	movq	72(%rsp), %rax
	movq	%r12, 72(%rax)
	addq	%rbp, %r12
	movq	%r12, 80(%rax)
	movq	%r12, 88(%rax)
.L732:
	movq	72(%rsp), %rax
	leaq	784(%rbx), %r8
	movb	$1, 64(%rax)
	movq	784(%rbx), %rax
	cmpq	792(%rbx), %rax
	je	.L736
	movq	%rax, 792(%rbx)
.L736:
	movq	8(%rsp), %rcx
	movq	72(%rsp), %rdi
	movq	(%rbx), %rsi
	movq	8(%rbx), %rdx
	call	_ZN3Qor11DecalSystem21ObsoleteVertexRemover15AddNewTrianglesESt4spanIKN3glm3vecILi3EfLNS3_9qualifierE0EEELm18446744073709551615EERS7_RSt6vectorIiSaIiEE@PLT
	movq	784(%rbx), %rsi
	movq	792(%rbx), %rcx
	movq	%rbx, %rdi
	subq	%rsi, %rcx
	sarq	$2, %rcx
	pushq	%rcx
	.cfi_def_cfa_offset 232
	pushq	%rsi
	.cfi_def_cfa_offset 240
	movq	32(%rsp), %r8
	movl	%r15d, %esi
	movq	80(%rsp), %r9
	movq	16(%rsp), %rdx
	movq	40(%rsp), %rcx
	call	_ZN3Qor11DecalSystem17MinimizerTopology13ReplaceLinkedEiSt4spanIKiLm18446744073709551615EES4_S4_
	popq	%rdx
	.cfi_def_cfa_offset 232
	popq	%rcx
	.cfi_def_cfa_offset 224
	testb	%al, %al
	je	.L834
	xorl	%eax, %eax
	jmp	.L809
	.p2align 4,,10
	.p2align 3
.L834:
	movq	%rbx, %rdi
	call	_ZN3Qor11DecalSystem17MinimizerTopology13SwitchToListsEv
	xorl	%eax, %eax
	jmp	.L809
.L679:
	movq	(%rbx), %r14
	movslq	%r15d, %rax
	movslq	%r12d, %rsi
	leaq	(%rax,%rax,2), %rax
	leaq	(%r14,%rax,4), %r13
	movq	(%rsp), %rax
	movq	0(%r13), %xmm0
	movslq	-4(%rax,%rsi,4), %rax
	leaq	(%rax,%rax,2), %rax
	leaq	(%r14,%rax,4), %rax
	movq	(%rax), %xmm1
	movss	8(%rax), %xmm2
	subss	8(%r13), %xmm2
	subps	%xmm0, %xmm1
	movshdup	%xmm1, %xmm0
	movaps	%xmm1, %xmm3
	mulss	%xmm1, %xmm3
	mulss	%xmm0, %xmm0
	addss	%xmm3, %xmm0
	movaps	%xmm2, %xmm3
	mulss	%xmm2, %xmm3
	addss	%xmm3, %xmm0
	pxor	%xmm3, %xmm3
	ucomiss	%xmm0, %xmm3
	ja	.L811
	sqrtss	%xmm0, %xmm0
.L684:
	comiss	.LC11(%rip), %xmm0
	jbe	.L812
	divss	%xmm0, %xmm2
	movsldup	%xmm0, %xmm3
	movhps	.LC12(%rip), %xmm3
	divps	%xmm3, %xmm1
.L685:
	movq	(%rsp), %rax
	movlps	%xmm1, 112(%rsp)
	movss	%xmm2, 120(%rsp)
	movq	0(%r13), %xmm0
	movslq	(%rax), %rax
	leaq	(%rax,%rax,2), %rax
	leaq	(%r14,%rax,4), %rax
	movq	(%rax), %xmm1
	movss	8(%rax), %xmm2
	subss	8(%r13), %xmm2
	subps	%xmm0, %xmm1
	movshdup	%xmm1, %xmm0
	movaps	%xmm1, %xmm3
	mulss	%xmm1, %xmm3
	mulss	%xmm0, %xmm0
	addss	%xmm3, %xmm0
	movaps	%xmm2, %xmm3
	mulss	%xmm2, %xmm3
	addss	%xmm3, %xmm0
	pxor	%xmm3, %xmm3
	ucomiss	%xmm0, %xmm3
	ja	.L813
	sqrtss	%xmm0, %xmm0
.L689:
	comiss	.LC11(%rip), %xmm0
	jbe	.L814
	divss	%xmm0, %xmm2
	movsldup	%xmm0, %xmm3
	movhps	.LC12(%rip), %xmm3
	divps	%xmm3, %xmm1
.L690:
	leaq	112(%rsp), %rax
	leaq	96(%rsp), %rdi
	movlps	%xmm1, 96(%rsp)
	movq	%rax, %rsi
	movq	%rax, 8(%rsp)
	movss	%xmm2, 104(%rsp)
	call	_ZN3Qor11DecalSystem17MinimizerTopology41AreDirectionsParallelOrIsAtLeastOneAPointERKN3glm3vecILi3EfLNS2_9qualifierE0EEES7_@PLT
	testb	%al, %al
	jne	.L692
	movl	$1, %eax
	jmp	.L809
.L641:
	movq	%r10, 56(%rsp)
	movl	%r9d, 32(%rsp)
	movl	%ecx, 16(%rsp)
	movl	%r11d, 8(%rsp)
	cmpq	%r12, %rdi
	jb	.L631
	leaq	(%rax,%rax), %rdx
	cmpq	%r12, %rax
	movq	%rdx, %rax
	cmovb	%r14, %rax
	salq	$2, %rax
	movq	%rax, %rdi
	movq	%rax, (%rsp)
	call	_Znwm@PLT
	movl	8(%rsp), %r11d
	movl	16(%rsp), %ecx
	addq	%rax, %rbp
	subq	$1, %r12
	movq	%rax, 24(%rsp)
	movl	32(%rsp), %r9d
	movl	$0, 0(%rbp)
	movq	56(%rsp), %r10
	je	.L647
	leaq	4(%rbp), %rdi
	leaq	0(,%r12,4), %rdx
	xorl	%esi, %esi
	movl	%ecx, 16(%rsp)
	movq	%r10, 56(%rsp)
	movl	%r9d, 32(%rsp)
	movl	%r11d, 8(%rsp)
	call	memset@PLT
	movl	8(%rsp), %r11d
	movl	16(%rsp), %ecx
	movl	32(%rsp), %r9d
	movq	56(%rsp), %r10
.L647:
	movq	536(%rbx), %rbp
	movq	544(%rbx), %rdx
	subq	%rbp, %rdx
	testq	%rdx, %rdx
	jg	.L835
	testq	%rbp, %rbp
	jne	.L836
.L649:
	movq	24(%rsp), %rsi
	movq	24(%rbx), %r12
	leaq	(%rsi,%r14,4), %rax
	movq	%rsi, 536(%rbx)
	leaq	(%r12,%r10), %rbp
	movq	%rax, 544(%rbx)
	movq	(%rsp), %rax
	addq	%rsi, %rax
	movq	%rax, 552(%rbx)
	movq	512(%rbx), %rax
	movq	%rax, 16(%rsp)
	movq	488(%rbx), %rax
	movq	%rax, (%rsp)
	jmp	.L615
.L628:
	movq	%r10, 56(%rsp)
	movl	%r9d, 32(%rsp)
	movl	%ecx, 24(%rsp)
	movl	%r11d, 8(%rsp)
	cmpq	%r12, %rdi
	jb	.L631
	leaq	(%rax,%rax), %rdx
	cmpq	%r12, %rax
	movq	%rdx, %rax
	cmovb	%r14, %rax
	salq	$2, %rax
	movq	%rax, %rdi
	movq	%rax, (%rsp)
	call	_Znwm@PLT
	movl	8(%rsp), %r11d
	movl	24(%rsp), %ecx
	addq	%rax, %rbp
	subq	$1, %r12
	movq	%rax, 16(%rsp)
	movl	32(%rsp), %r9d
	movl	$0, 0(%rbp)
	movq	56(%rsp), %r10
	je	.L636
	leaq	4(%rbp), %rdi
	leaq	0(,%r12,4), %rdx
	xorl	%esi, %esi
	movl	%ecx, 24(%rsp)
	movq	%r10, 56(%rsp)
	movl	%r9d, 32(%rsp)
	movl	%r11d, 8(%rsp)
	call	memset@PLT
	movl	8(%rsp), %r11d
	movl	24(%rsp), %ecx
	movl	32(%rsp), %r9d
	movq	56(%rsp), %r10
.L636:
	movq	512(%rbx), %rbp
	movq	520(%rbx), %rdx
	subq	%rbp, %rdx
	testq	%rdx, %rdx
	jg	.L837
	testq	%rbp, %rbp
	jne	.L838
.L638:
	movq	16(%rsp), %rsi
	leaq	(%rsi,%r14,4), %rax
	movq	%rsi, 512(%rbx)
	movq	%rax, 520(%rbx)
	movq	(%rsp), %rax
	addq	%rsi, %rax
	movq	%rax, 528(%rbx)
	jmp	.L630
.L833:
	leaq	128(%rsp), %rdx
	movl	%r15d, %esi
	movq	%rbx, %rdi
	call	_ZN3Qor11DecalSystem17MinimizerTopology10ReplaceFanEiRKNS1_10WalkedRingE
	xorl	%eax, %eax
	jmp	.L809
.L730:
	movq	80(%r14), %rcx
	movq	%rcx, %r13
	subq	%rdi, %r13
	cmpq	%rbp, %r13
	jb	.L733
	movq	(%rsp), %rsi
	movq	%rbp, %rdx
	call	memmove@PLT
	movq	%rax, %rdi
	addq	%rbp, %rdi
	cmpq	80(%r14), %rdi
	je	.L732
	movq	%rdi, 80(%r14)
	jmp	.L732
.L814:
	xorps	%xmm1, %xmm1
	pxor	%xmm2, %xmm2
	jmp	.L690
.L812:
	xorps	%xmm1, %xmm1
	pxor	%xmm2, %xmm2
	jmp	.L685
.L830:
	movq	744(%rbx), %rcx
	movq	%rcx, %r14
	subq	%rdi, %r14
	cmpq	%r13, %r14
	jb	.L704
	movq	16(%rsp), %rsi
	movq	%r13, %rdx
	call	memmove@PLT
	leaq	(%rax,%r13), %r9
	cmpq	744(%rbx), %r9
	je	.L821
.L822:
	movq	%r9, 744(%rbx)
.L821:
	movq	736(%rbx), %r14
	movq	%r9, %rbp
	subq	%r14, %rbp
	jmp	.L703
.L733:
	movq	(%rsp), %rax
	leaq	(%rax,%r13), %r12
	cmpq	%r12, %rax
	je	.L734
	movq	%r13, %rdx
	movq	%rax, %rsi
	call	memmove@PLT
	movq	72(%rsp), %rax
	movq	80(%rax), %rcx
.L734:
	movq	(%rsp), %rax
	movq	%rbp, %r14
	subq	%r13, %r14
	addq	%rax, %rbp
	cmpq	%rbp, %r12
	je	.L735
	movq	%rcx, %rdi
	movq	%r14, %rdx
	movq	%r12, %rsi
	call	memmove@PLT
	movq	%rax, %rcx
.L735:
	movq	72(%rsp), %rax
	addq	%r14, %rcx
	movq	%rcx, 80(%rax)
	jmp	.L732
.L746:
	movq	64(%rsp), %rdx
	movl	%r13d, %r14d
	jmp	.L674
.L837:
	movq	16(%rsp), %rdi
	movq	%rbp, %rsi
	movq	%r10, 56(%rsp)
	movl	%r9d, 32(%rsp)
	movl	%ecx, 24(%rsp)
	movl	%r11d, 8(%rsp)
	call	memmove@PLT
	movq	528(%rbx), %rsi
	movl	8(%rsp), %r11d
	movl	24(%rsp), %ecx
	movl	32(%rsp), %r9d
	movq	56(%rsp), %r10
	subq	%rbp, %rsi
.L637:
	movq	%rbp, %rdi
	movq	%r10, 56(%rsp)
	movl	%r9d, 32(%rsp)
	movl	%ecx, 24(%rsp)
	movl	%r11d, 8(%rsp)
	call	_ZdlPvm@PLT
	movq	56(%rsp), %r10
	movl	32(%rsp), %r9d
	movl	24(%rsp), %ecx
	movl	8(%rsp), %r11d
	jmp	.L638
.L825:
	movq	%rbp, %rsi
	movq	%r12, %rdi
	movq	%r10, 32(%rsp)
	movl	%r9d, 24(%rsp)
	movl	%ecx, 16(%rsp)
	movl	%r11d, 8(%rsp)
	call	memmove@PLT
	movq	504(%rbx), %rsi
	movl	8(%rsp), %r11d
	movl	16(%rsp), %ecx
	movl	24(%rsp), %r9d
	movq	32(%rsp), %r10
	subq	%rbp, %rsi
.L625:
	movq	%rbp, %rdi
	movq	%r10, 32(%rsp)
	movl	%r9d, 24(%rsp)
	movl	%ecx, 16(%rsp)
	movl	%r11d, 8(%rsp)
	call	_ZdlPvm@PLT
	movq	32(%rsp), %r10
	movl	24(%rsp), %r9d
	movl	16(%rsp), %ecx
	movl	8(%rsp), %r11d
	jmp	.L626
.L835:
	movq	24(%rsp), %rdi
	movq	%rbp, %rsi
	movq	%r10, 56(%rsp)
	movl	%r9d, 32(%rsp)
	movl	%ecx, 16(%rsp)
	movl	%r11d, 8(%rsp)
	call	memmove@PLT
	movq	552(%rbx), %rsi
	movl	8(%rsp), %r11d
	movl	16(%rsp), %ecx
	movl	32(%rsp), %r9d
	movq	56(%rsp), %r10
	subq	%rbp, %rsi
.L648:
	movq	%rbp, %rdi
	movq	%r10, 56(%rsp)
	movl	%r9d, 32(%rsp)
	movl	%ecx, 16(%rsp)
	movl	%r11d, 8(%rsp)
	call	_ZdlPvm@PLT
	movq	56(%rsp), %r10
	movl	32(%rsp), %r9d
	movl	16(%rsp), %ecx
	movl	8(%rsp), %r11d
	jmp	.L649
.L704:
	movq	16(%rsp), %rax
	leaq	(%rax,%r14), %rbp
	cmpq	%rbp, %rax
	je	.L706
	movq	%r14, %rdx
	movq	%rax, %rsi
	call	memmove@PLT
	movq	744(%rbx), %rcx
.L706:
	movq	16(%rsp), %rax
	movq	%r13, %rdx
	subq	%r14, %rdx
	addq	%rax, %r13
	cmpq	%r13, %rbp
	je	.L707
	movq	%rcx, %rdi
	movq	%rbp, %rsi
	movq	%rdx, 32(%rsp)
	call	memmove@PLT
	movq	32(%rsp), %rdx
	movq	%rax, %rcx
.L707:
	leaq	(%rcx,%rdx), %r9
	jmp	.L822
.L710:
	cmpq	%rcx, %r9
	je	.L709
	movq	%rbx, 32(%rsp)
	movq	%rcx, %rbp
	movq	%r9, %rbx
	jmp	.L727
.L840:
	cmpq	%r14, %rbp
	je	.L723
	movq	%rbp, %rdx
	movl	$4, %eax
	movq	%r14, %rsi
	subq	%r14, %rdx
	leaq	(%r14,%rax), %rdi
	call	memmove@PLT
.L723:
	movl	%r13d, (%r14)
.L724:
	addq	$4, %rbp
	cmpq	%rbx, %rbp
	je	.L839
.L727:
	movl	0(%rbp), %r13d
	movq	%rbp, %rcx
	cmpl	(%r14), %r13d
	jl	.L840
	movl	-4(%rbp), %edx
	leaq	-4(%rbp), %rax
	cmpl	%r13d, %edx
	jle	.L725
	.p2align 4,,10
	.p2align 3
.L726:
	movl	%edx, 4(%rax)
	movq	%rax, %rcx
	movl	-4(%rax), %edx
	subq	$4, %rax
	cmpl	%edx, %r13d
	jl	.L726
.L725:
	movl	%r13d, (%rcx)
	jmp	.L724
.L839:
	movq	32(%rsp), %rbx
	movq	736(%rbx), %r14
	movq	744(%rbx), %rbp
	subq	%r14, %rbp
	jmp	.L709
.L826:
	movq	504(%rbx), %rsi
	subq	%rbp, %rsi
	jmp	.L625
.L836:
	movq	552(%rbx), %rsi
	subq	%rbp, %rsi
	jmp	.L648
.L838:
	movq	528(%rbx), %rsi
	subq	%rbp, %rsi
	jmp	.L637
.L631:
	leaq	.LC1(%rip), %rdi
	call	_ZSt20__throw_length_errorPKc@PLT
.L656:
	cmpb	$0, 88(%rsp)
	movl	80(%rsp), %r13d
	je	.L611
	movl	56(%rsp), %r12d
	subl	%r13d, %r12d
	cmpl	%r12d, %r13d
	jne	.L611
	cmpl	$2, %r12d
	jle	.L611
	movq	64(%rsp), %rax
	leaq	0(,%rax,4), %rcx
	movq	16(%rsp), %rax
	addq	%rcx, %rax
	cmpl	%r8d, (%rax)
	je	.L841
	movslq	56(%rsp), %rdx
	salq	$2, %rdx
	movq	%rdx, %rdi
	movq	%rdx, %r9
	subq	%rcx, %rdi
	movq	%rdi, %rcx
	sarq	$4, %rcx
	testq	%rcx, %rcx
	jle	.L660
	salq	$4, %rcx
	addq	%rax, %rcx
	jmp	.L666
	.p2align 4,,10
	.p2align 3
.L661:
	cmpl	4(%rax), %r8d
	je	.L842
	cmpl	8(%rax), %r8d
	je	.L843
	cmpl	12(%rax), %r8d
	je	.L844
	addq	$16, %rax
	cmpq	%rcx, %rax
	je	.L845
.L666:
	cmpl	(%rax), %r8d
	jne	.L661
.L820:
	movq	16(%rsp), %rcx
	subq	%rcx, %rax
	movq	%rax, %r9
.L662:
	movq	%r9, %rdx
	movq	(%rsp), %rdi
	movq	24(%rsp), %r8
	xorl	%eax, %eax
	movq	16(%rsp), %r9
	sarq	$2, %rdx
	.p2align 4,,10
	.p2align 3
.L673:
	movslq	%edx, %rcx
	cmpl	%edx, %esi
	movl	(%rdi,%rcx,4), %r10d
	movl	%r10d, (%rdi,%rax,4)
	movl	(%r9,%rcx,4), %r10d
	movl	%r10d, (%r9,%rax,4)
	movl	(%r8,%rcx,4), %ecx
	movl	%ecx, (%r8,%rax,4)
	leal	1(%rdx), %ecx
	cmove	%r13d, %ecx
	addq	$1, %rax
	movl	%ecx, %edx
	cmpl	%eax, %r12d
	jg	.L673
	jmp	.L659
.L841:
	addq	%rcx, (%rsp)
	addq	%rcx, 24(%rsp)
	movq	%rax, 16(%rsp)
	jmp	.L659
.L843:
	movq	16(%rsp), %rcx
	addq	$8, %rax
	subq	%rcx, %rax
	movq	%rax, %r9
	jmp	.L662
.L842:
	movq	16(%rsp), %rcx
	addq	$4, %rax
	subq	%rcx, %rax
	movq	%rax, %r9
	jmp	.L662
.L845:
	movq	16(%rsp), %rcx
	addq	%rcx, %rdx
	subq	%rax, %rdx
	cmpq	$8, %rdx
	je	.L667
	cmpq	$12, %rdx
	je	.L668
	cmpq	$4, %rdx
	jne	.L662
.L669:
	cmpl	(%rax), %r8d
	jne	.L662
	jmp	.L820
.L844:
	movq	16(%rsp), %rcx
	addq	$12, %rax
	subq	%rcx, %rax
	movq	%rax, %r9
	jmp	.L662
.L668:
	cmpl	(%rax), %r8d
	je	.L820
.L670:
	addq	$4, %rax
.L667:
	cmpl	(%rax), %r8d
	je	.L820
.L671:
	addq	$4, %rax
	jmp	.L669
.L660:
	cmpq	$8, %rdi
	je	.L671
	cmpq	$12, %rdi
	jne	.L662
	jmp	.L670
.L811:
	movlps	%xmm1, 32(%rsp)
	movss	%xmm2, 8(%rsp)
	call	sqrtf@PLT
	movq	32(%rsp), %xmm1
	movss	8(%rsp), %xmm2
	jmp	.L684
.L813:
	movlps	%xmm1, 32(%rsp)
	movss	%xmm2, 8(%rsp)
	call	sqrtf@PLT
	movq	32(%rsp), %xmm1
	movss	8(%rsp), %xmm2
	jmp	.L689
	.cfi_endproc
.LFE4518:
	.size	_ZN3Qor11DecalSystem17MinimizerTopology12RemoveByWalkEibRNS0_21ObsoleteVertexRemoverE, .-_ZN3Qor11DecalSystem17MinimizerTopology12RemoveByWalkEibRNS0_21ObsoleteVertexRemoverE
	.section	.rodata
	.align 8
	.type	_ZN3Qor11DecalSystem12_GLOBAL__N_1L9kPreviousE, @object
	.size	_ZN3Qor11DecalSystem12_GLOBAL__N_1L9kPreviousE, 12
_ZN3Qor11DecalSystem12_GLOBAL__N_1L9kPreviousE:
	.long	2
	.long	0
	.long	1
	.align 8
	.type	_ZN3Qor11DecalSystem12_GLOBAL__N_1L5kNextE, @object
	.size	_ZN3Qor11DecalSystem12_GLOBAL__N_1L5kNextE, 12
_ZN3Qor11DecalSystem12_GLOBAL__N_1L5kNextE:
	.long	1
	.long	2
	.long	0
	.weak	_ZN3Qor11DecalSystem19DecalsMeshMinimizer29s_CurrentMaximumRelativeErrorE
	.section	.data._ZN3Qor11DecalSystem19DecalsMeshMinimizer29s_CurrentMaximumRelativeErrorE,"awG",@progbits,_ZN3Qor11DecalSystem19DecalsMeshMinimizer29s_CurrentMaximumRelativeErrorE,comdat
	.align 4
	.type	_ZN3Qor11DecalSystem19DecalsMeshMinimizer29s_CurrentMaximumRelativeErrorE, @gnu_unique_object
	.size	_ZN3Qor11DecalSystem19DecalsMeshMinimizer29s_CurrentMaximumRelativeErrorE, 4
_ZN3Qor11DecalSystem19DecalsMeshMinimizer29s_CurrentMaximumRelativeErrorE:
	.long	953267991
	.weak	_ZN3Qor11DecalSystem19DecalsMeshMinimizer29s_CurrentMaximumAbsoluteErrorE
	.section	.data._ZN3Qor11DecalSystem19DecalsMeshMinimizer29s_CurrentMaximumAbsoluteErrorE,"awG",@progbits,_ZN3Qor11DecalSystem19DecalsMeshMinimizer29s_CurrentMaximumAbsoluteErrorE,comdat
	.align 4
	.type	_ZN3Qor11DecalSystem19DecalsMeshMinimizer29s_CurrentMaximumAbsoluteErrorE, @gnu_unique_object
	.size	_ZN3Qor11DecalSystem19DecalsMeshMinimizer29s_CurrentMaximumAbsoluteErrorE, 4
_ZN3Qor11DecalSystem19DecalsMeshMinimizer29s_CurrentMaximumAbsoluteErrorE:
	.long	953267991
	.section	.rodata.cst16,"aM",@progbits,16
	.align 16
.LC2:
	.long	-1
	.long	-1
	.long	15
	.long	-1
	.align 16
.LC3:
	.long	-1
	.long	15
	.long	-1
	.long	-1
	.align 16
.LC4:
	.long	15
	.long	-1
	.long	-1
	.long	15
	.set	.LC5,.LC2
	.align 16
.LC10:
	.long	2147483647
	.long	0
	.long	0
	.long	0
	.section	.rodata.cst4,"aM",@progbits,4
	.align 4
.LC11:
	.long	925353388
	.section	.rodata.cst8,"aM",@progbits,8
	.align 8
.LC12:
	.long	1065353216
	.long	1065353216
	.ident	"GCC: (Debian 12.2.0-14+deb12u1) 12.2.0"
	.section	.note.GNU-stack,"",@progbits
