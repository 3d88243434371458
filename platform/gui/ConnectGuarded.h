#pragma once

#include "platform/gui/EventException.h"

#include <QObject>

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace quantix {

// The rule: every signal is connected with connectGuarded, and every event override or event
// filter runs its body through guardEventHandler; handlers themselves hold only their own steps.

namespace detail {

// Calls `handler` with as many of the signal's leading arguments as it takes, as Qt does.
template <std::size_t Count, class Handler, class Tuple>
void callWithLeading(Handler& handler, Tuple& arguments) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        if constexpr (std::is_invocable_v<Handler&, std::tuple_element_t<I, Tuple>...>) {
            std::invoke(handler, std::get<I>(arguments)...);
        } else {
            static_assert(Count > 0, "the handler takes arguments the signal does not give");
            if constexpr (Count > 0) callWithLeading<Count - 1>(handler, arguments);
        }
    }
    (std::make_index_sequence<Count>{});
}

// A member function becomes a callable on its receiver; any other handler stays as it is.
template <class Receiver, class Handler> auto bindHandler(Receiver* receiver, Handler handler) {
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        return [receiver, handler](auto&&... arguments)
                   -> decltype(std::invoke(handler, receiver,
                                           std::forward<decltype(arguments)>(arguments)...)) {
            return std::invoke(handler, receiver, std::forward<decltype(arguments)>(arguments)...);
        };
    } else {
        return handler;
    }
}

} // namespace detail

// Connects `signal` of `sender` to `handler`, a member function of `receiver` or any callable,
// and runs it inside guardEventHandler. The connection ends with the receiver, as with connect.
template <class Sender, class Signal, class Receiver, class Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, Receiver* receiver,
                                       Handler handler) {
    return QObject::connect(
        sender, signal, receiver,
        [bound = detail::bindHandler(receiver, std::move(handler))](auto&&... arguments) mutable {
            guardEventHandler([&] {
                auto all = std::forward_as_tuple(arguments...);
                detail::callWithLeading<sizeof...(arguments)>(bound, all);
            });
        });
}

} // namespace quantix
