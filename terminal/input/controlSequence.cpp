#include "terminal/input/controlSequence.h"

#include "terminal/input/controlBytes.h"

namespace terminal {
namespace {

constexpr std::size_t x10ReportBytes = 3;
// Far above any parameter of a key or a report, and far below what an int holds.
constexpr int largestParameter = 9'999'999;

bool isIntermediate(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x2f;
}

bool isMarker(unsigned char byte) {
    return byte >= 0x3c && byte <= 0x3f;
}

bool isDigit(unsigned char byte) {
    return byte >= '0' && byte <= '9';
}

// The parameters, read byte by byte.
class ParameterReader {
  public:
    explicit ParameterReader(ControlSequence& into) : sequence(into) {}

    void digit(unsigned char byte) {
        const int value = (current == emptyParameter ? 0 : current * 10) + (byte - '0');
        if (value > largestParameter) {
            sequence.malformed = true;
            current = largestParameter;
        } else {
            current = value;
        }
        seen = true;
    }

    void separator() {
        store();
        seen = true;
    }

    // rxvt ends a numbered key with "$" for Shift, where "$" would otherwise be an
    // intermediate byte: one number and nothing else before it.
    bool oneNumberAlone() const {
        return sequence.parameterCount == 0 && current != emptyParameter && !sequence.malformed &&
               sequence.marker == 0 && !sequence.intermediates;
    }

    void finish() {
        if (seen) {
            store();
        }
    }

  private:
    void store() {
        if (sequence.parameterCount < sequence.parameters.size()) {
            sequence.parameters[sequence.parameterCount] = current;
        }
        ++sequence.parameterCount;
        current = emptyParameter;
    }

    ControlSequence& sequence;
    int current = emptyParameter;
    bool seen = false;
};

bool isBare(const ControlSequence& sequence) {
    return sequence.introducer == Introducer::csi && sequence.marker == 0 &&
           sequence.parameterCount == 0 && !sequence.intermediates && !sequence.malformed;
}

// The Linux console's function keys and X10 mouse reports go on past their final byte.
SequenceScan withTrailer(std::string_view bytes, std::size_t finalAt, ControlSequence sequence) {
    const std::size_t afterFinal = finalAt + 1;
    std::size_t trailerLength = 0;
    if (isBare(sequence) && sequence.finalByte == '[') {
        if (afterFinal == bytes.size()) {
            return {SequenceScan::Status::incomplete, bytes.size(), sequence};
        }
        trailerLength = isFinal(static_cast<unsigned char>(bytes[afterFinal])) ? 1 : 0;
    } else if (isBare(sequence) && sequence.finalByte == 'M') {
        if (bytes.size() < afterFinal + x10ReportBytes) {
            return {SequenceScan::Status::incomplete, bytes.size(), sequence};
        }
        trailerLength = x10ReportBytes;
    }
    sequence.trailer = bytes.substr(afterFinal, trailerLength);
    return {SequenceScan::Status::complete, afterFinal + trailerLength, sequence};
}

} // namespace

SequenceScan scanControlSequence(std::string_view bytes, std::size_t introducerLength,
                                 Introducer introducer, bool eightBit) {
    ControlSequence sequence;
    sequence.introducer = introducer;
    ParameterReader parameters(sequence);
    for (std::size_t at = introducerLength; at < bytes.size(); ++at) {
        if (at >= longestSequence) {
            return {SequenceScan::Status::tooLong, at, sequence};
        }
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (isDigit(byte) || byte == ';' || byte == ':') {
            sequence.malformed = sequence.malformed || sequence.intermediates || byte == ':';
            if (isDigit(byte)) {
                parameters.digit(byte);
            } else {
                parameters.separator();
            }
        } else if (isMarker(byte)) {
            if (at == introducerLength) {
                sequence.marker = static_cast<char>(byte);
            } else {
                sequence.malformed = true;
            }
        } else if (byte == '$' && introducer == Introducer::csi && parameters.oneNumberAlone()) {
            parameters.finish();
            sequence.finalByte = '$';
            return {SequenceScan::Status::complete, at + 1, sequence};
        } else if (isIntermediate(byte)) {
            sequence.intermediates = true;
        } else if (isFinal(byte)) {
            parameters.finish();
            sequence.finalByte = static_cast<char>(byte);
            return withTrailer(bytes, at, sequence);
        } else if (byte == escape || (eightBit && (byte == eightBitCsi || byte == eightBitSs3))) {
            parameters.finish();
            sequence.malformed = true;
            return {SequenceScan::Status::complete, at, sequence};
        } else {
            // Control bytes, DEL and bytes from 128 up belong to no sequence; this one is
            // dropped with them.
            sequence.malformed = true;
        }
    }
    return {SequenceScan::Status::incomplete, bytes.size(), sequence};
}

} // namespace terminal
