/*
 * Pairs each libical allocation with its matching free function, so leaving a scope early still
 * releases it.
 */
#pragma once

#include <libical/ical.h>
#include <memory>

// Owning handles for what libical allocates.
struct IcalComponentFree
{
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using IcalComponentPtr = std::unique_ptr<icalcomponent, IcalComponentFree>;

struct IcalIteratorFree
{
    void operator()(icalrecur_iterator *i) const { icalrecur_iterator_free(i); }
};
using IcalIteratorPtr = std::unique_ptr<icalrecur_iterator, IcalIteratorFree>;

struct IcalTextFree
{
    // Text from libical's "_r" functions belongs to the caller and needs libical's own release
    // function.
    void operator()(char *text) const { icalmemory_free_buffer(text); }
};
using IcalTextPtr = std::unique_ptr<char, IcalTextFree>;
