// The source the precompiled GoogleTest header is made with; it holds no
// test.
