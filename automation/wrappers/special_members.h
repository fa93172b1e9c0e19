#pragma once

// PSpecialsOf<I, Base>::Type implements the members of interface I that follow no member
// template, over Base; the primary passes Base through (I has none). Each family's header
// specialises it for its interfaces.
template <class I, class Base> struct PSpecialsOf {
    using Type = Base;
};
